#pragma once

#include "base/record.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Marks the DIY gift editor's own scene, "DiyPropEditScene": its camera and the point under which
/// the prop being dressed stands. The scene's behaviour makes itself `Instance` when it wakes, and
/// stops being it when it goes with the scene.
class PersonalZoneDiyEditScene final : public engine::Behaviour {
public:
    /// The behaviour of the loaded edit scene, or null while none is loaded.
    static Ref<PersonalZoneDiyEditScene> Instance();

    Ref<engine::Camera> cam;  ///< Orthographic; inactive until the editor shows the prop.
    Ref<engine::Node> tranPropPoint;

    FIELDS(cam, tranPropPoint)

private:
    void Wake() override;
    void OnDestroy() override;
};

}  // namespace diorama

#pragma once

#include "engine/render/forward.h"
#include "entity/ability.h"

namespace diorama {

/// The view of the space camera: makes the node of the engine camera with its OrmelySpaceCamera,
/// hands it to the entity's SceneObjectComponent, and destroys it with the view.
class CameraViewAbility : public CSOViewComponent {
public:
    void SetCameraVisible(bool visible);
    const Ref<engine::Camera>& Camera() const { return camera_; }

protected:
    void OnAdd() override;
    void OnStart() override;
    void OnRemove() override;
    void OnShowView() override;
    void OnDestroyView() override;

private:
    std::string cameraName_ = "camera";
    Ref<engine::Camera> camera_;
};

}  // namespace diorama

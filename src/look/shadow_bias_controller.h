#pragma once

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// In each, x lifts a shadow's look-up along the normal and y towards the light, in world units.
struct ShadowBias {
    float orthographicSize = 0;
    Vector4 Morning, Noon, Afternoon, Night;
    FIELDS(orthographicSize, Morning, Noon, Afternoon, Night)
};

/// Gives the renderer on its node the "_CamBias" for the time of day and the camera's zoom.
class KipShadowBiasController final : public engine::Behaviour {
public:
    Weak<engine::Camera> mCamera;            ///< Without one, the widest view's bias holds.
    Vector4 DefaultBias;                     ///< For when the list is empty.
    std::vector<ShadowBias> ShadowBiasList;  ///< Only the widest and the narrowest count.

    FIELDS(mCamera, DefaultBias, ShadowBiasList)

private:
    void Wake() override;
    void FixedUpdate() override;
    Vector4 Bias() const;
};

}  // namespace diorama

#pragma once

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// On the space camera's node: sets its camera up as the rooms' orthographic camera, and offers
/// rendering off screen and rendering by hand at a throttled rate.
class OrmelySpaceCamera final : public engine::Behaviour {
public:
    /// The layers that the space camera draws.
    static engine::LayerMask SpaceCullingMask();
    /// The layers that this camera draws, SpaceCullingMask() unless set; kept when it starts.
    void SetCullingMask(engine::LayerMask mask);

    bool UseRT() const { return UserRT_; }
    /// Renders into a temporary texture of the scaled screen's size; nothing if already so.
    void SetUseRT(bool use);
    const Ref<engine::RenderTexture>& RenderTexture() const { return renderTexture_; }

    /// Renders now, or once `targetFpsSecond` has gathered since the last render.
    void UpdateRender(bool forceRender);
    void SetCustomRender(bool isRenderCamera) { this->isRenderCamera_ = isRenderCamera; }
    /// Render scale 1, or back to the quality's.
    static void SetRenderScale1(bool isUse);

    Color backgroundColor{1, 1, 1, 1};
    float targetFpsSecond = 1 / 23.0f;  ///< Seconds between throttled renders.
    FIELDS(backgroundColor, targetFpsSecond)

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;
    const Ref<engine::Camera>& Camera();

    bool UserRT_ = false;
    float tempScale_ = 0;
    Ref<engine::RenderTexture> renderTexture_;
    engine::LayerMask cullingMask_ = SpaceCullingMask();
    Ref<engine::Camera> camera_;
    float currentRenderTime_ = 0;
    bool isRenderCamera_ = true;
};

}  // namespace diorama

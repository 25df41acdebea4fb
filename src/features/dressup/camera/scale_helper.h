#pragma once

#include <optional>

#include "features/dressup/camera/base_scene_controller.h"
#include "features/dressup/camera/camera_controller.h"

namespace diorama {

/// The dress-up scene's touch: on the avatar's root, it turns one-finger drags and pinches into
/// the view's moves. Taps are detected, and nothing counts as over the UI.
class ScaleHelper final : public BaseSceneController {
public:
    bool HandleTap() const override { return true; }
    bool IsOverUI(int, const Vector2&) const override { return false; }

    void SwitchSpriteCamera(DressUpCameraController::LookMode mode, bool immediately);

    /// The view, from the time it is first enabled.
    DressUpCameraController* CameraController() {
        return cameraController_ ? &*cameraController_ : nullptr;
    }

private:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    bool HandleSwipeGesture(float dx, float dy, const Vector2& pos) override;
    bool HandleSwipeEndGesture() override;
    bool HandlePinchGesture(float dp, float dx, float dy) override;
    bool HandlePinchEndedGesture() override;

    std::optional<DressUpCameraController> cameraController_;
};

}  // namespace diorama

#pragma once

#include <array>

#include "avatar/model/camera_helper.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/forward.h"

namespace diorama {

/// The dress-up view: yaw, height and size, each smoothed towards its target and applied to the
/// transform it drives, the avatar's root. The camera stays; the avatar turns, rises and scales.
class DressUpCameraController {
public:
    enum class LookMode { BODY = 0, FULL = 1, HEAD = 2 };

    /// The limits of one framing.
    struct SwitchParameter {
        float Size = 0;
        float MinSize = 0;
        float MaxSize = 0;
        float Height = 0;
        float MinHeight = 0;
        float MaxHeight = 0;
    };

    /// One value a channel.
    struct CameraParameter {
        float Rotate = 0;  ///< Yaw, degrees.
        float Height = 0;
        float Size = 0;
    };

    static constexpr float KalmanFactor = 0.8f;
    static constexpr float MinLimitedSize = 0.625f;
    static constexpr float MaxLimitedSize = 3.0f;

    static constexpr CameraHelper::Factors ScaleFactors{80, 0.01f, 1};
    static constexpr CameraHelper::Factors RotateFactors{80, 0.015f, 1};
    static constexpr CameraHelper::Factors HeightFactors{80, 0.01f, 1};

    /// By `LookMode`.
    static constexpr std::array<SwitchParameter, 3> Parameters{{
        {1.0f, 0.999f, 1.78f, 1.9f, 1.899f, 1.991f},
        {1.6f, 1.599f, 2.56f, 0.57f, 0.568f, 0.58f},
        {1.78f, 1.779f, 1.781f, 0.7f, 0.409f, 3.0f},
    }};

    explicit DressUpCameraController(const Ref<engine::Node>& cameraTransform);

    /// Aims every channel at the framing's targets; `immediately` also shows them at once.
    void SwitchSpriteCamera(LookMode mode, bool immediately);

    /// One smoothing step, late in the frame.
    void OnUpdate(float deltaTime);

    void OnSwipe(float dx, float dy);
    void OnSwipeEnd();
    void OnPinch(float dp, float dx, float dy);
    void OnPinchEnd();

    /// The stand under the avatar's feet, which rises, sinks and grows with it, so that at every
    /// size she stands on it. None leaves the avatar alone.
    void SetStand(const Ref<engine::Node>& stand);

    /// The room around the stand, whose floor lies at `floorHeight` where the room stands now. When
    /// she sinks so low that less than `kStandShown` of her sizes of the stand would show above
    /// that floor, the room goes down with her, so that neither she nor the stand is ever cut by
    /// the floor; it never rises above where it stands. None leaves the room where it is.
    void SetRoom(const Ref<engine::Node>& room, float floorHeight);

    /// How much of the stand shows above the floor at least, in the avatar's sizes: its cap and
    /// its first band.
    static constexpr float kStandShown = 0.45f;

    /// The shown values.
    const CameraParameter& GetCameraParam() const { return shadow_; }
    const CameraParameter& Targets() const { return currentParam_; }
    LookMode CurrentMode() const { return currentMode_; }

private:
    using UpdateMode = CameraHelper::UpdateMode;

    void AplyTarget();
    void SetCameraParam(const CameraParameter& param);
    void OnMove(float dx, float dy);

    UpdateMode heightMode_ = UpdateMode::Free;
    UpdateMode rotateMode_ = UpdateMode::Free;
    UpdateMode scaleMode_ = UpdateMode::Free;
    CameraParameter currentParam_;
    CameraParameter currentMmt_;
    CameraParameter shadow_;
    bool swiping_ = false;
    bool piching_ = false;
    Weak<engine::Node> transform_;
    Weak<engine::Node> stand_;
    Weak<engine::Node> room_;
    float roomHeight_ = 0;   // Where the room stands when she is high enough.
    float floorHeight_ = 0;  // Its floor's height then.
    LookMode currentMode_ = LookMode::BODY;
};

}  // namespace diorama

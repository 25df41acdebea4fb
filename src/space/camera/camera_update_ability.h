#pragma once

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "space/camera/camera_data_component.h"
#include "space/grid/int_bounds.h"

namespace diorama {

/// On the space camera: once a frame, while the camera is unlocked, moves every shown value towards
/// its target by its channel's mode, clamps the shown values, reports a focus's progress and the
/// end of a move, and places the engine camera. It also places other cameras from a parameter set.
/// A frame of zero length is skipped. The step allocates nothing.
class CameraUpdateAbility : public CSOAbilityComponent {
public:
    /// The Kalman factor of every channel.
    static constexpr float kKalman = 0.8f;

    virtual void ApplyParamToCamera(const Ref<engine::Camera>& camera,
                                    const CameraParamters& paramters);
    /// The frame step.
    virtual void UpdateCameraParams();
    /// Nothing without a camera.
    virtual void SetCameraParam(const Ref<engine::Camera>& camera, const CameraParamters& shown);
    /// Clamps the target position into the pan box of the target size.
    virtual void ClampPosition();
    /// Clamps y, x and z, removing outward velocity. `aFactor` is not read.
    virtual void ClampPosition(Vector3& position, Vector3& mmt, float pFactor, float aFactor);

    /// The set that shows the bounds whole; with a camera, fitted to its aspect.
    CameraParamters GetShowAllParam(const Ref<engine::Camera>& camera,
                                    const IntBounds& bounds) const;

    /// With `skipTween` the shown values jump to the targets and the camera is placed at once.
    void UpdateCameraShadowHeight(float height, bool skipTween);

    /// One step of one channel.
    static void UpdateValue(UpdateMode mode, float& value, float& velocity, float target, float dt,
                            const CameraFactors& factors, float kalman);
    /// The spring's next velocity, for the remaining displacement `d`.
    static float UpdateMmt(float m, float d, float dt, bool free, const CameraFactors& factors);
    static void KalmanStep(float& x, float& m, float target, float dt, float k);
    /// Bounds the value, dropping the velocity that points out. Reversed bounds are logged.
    static void Clamp(float& value, float& velocity, float min, float max);

    /// The remaining size, angle and position distances of a focus, as fractions of its gaps.
    Vector3 CustomPercent(const CameraParamters& other, const CameraParamters& current) const;
    /// How far the camera may pan at that size: 0 when zoomed out.
    float GetPositionFactor(float size) const;
    float GetYRangeFactor(float angleX) const;
    /// Brings the target height into the pan box's height band, by moving it along the camera's
    /// forward axis when that is not level.
    void AdjustY(float aFactor, float pFactor);
    static void NormalizeEuler(Vector3& euler);

    const Ref<engine::Camera>& Camera();

protected:
    void OnStart() override;
    void OnUpdate() override;

    /// The part of the frame step that every space camera shares: the height, position, angle
    /// and size channels step `dt` seconds towards their targets, and the shown angles are kept
    /// within their limits.
    void StepChannels(float dt);
    /// Turns `camera` to the shown angles and places it at its distance from `center`, shifted
    /// by the shown position and height, with that orthographic size.
    void PlaceCamera(engine::Camera& camera, const CameraParamters& shown, const Vector3& center,
                     float orthographicSize) const;

    Ref<CameraDataComponent> cameraDataComponent;

private:
    Ref<engine::Camera> camera_;
};

}  // namespace diorama

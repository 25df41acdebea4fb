/*
 * Each unlocked frame runs one pass over the shared CameraDataComponent: the shown values in
 * Shadow() chase the targets in m_Current, with their velocities held in m_Moment. The pass steps
 * the channels, applies the limits, reports focus progress or the end of a move, and places the
 * engine camera last, so the picture shows the limited values. Angles and sizes stop at their
 * limits at once, while a position outside the pan box is drawn back gradually. OnStart has to
 * fetch the data component first, since stepping and placing dereference it unchecked.
 */
#include "space/camera/camera_update_ability.h"

#include "base/log.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "space/camera/camera_faster.h"
#include "space/document/scene_object_component.h"

namespace diorama {
namespace {

// Takes off one turn at most: 190 becomes -170, but 700 becomes 340 and is still out of range, so
// the input has to lie within 540 degrees of zero.
float WrapOnce(float degrees) {
    if (degrees < -180) return degrees + 360;
    if (degrees > 180) return degrees - 360;
    return degrees;
}

Vector3 UnitOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0);
}

}  // namespace

void CameraUpdateAbility::OnStart() {
    cameraDataComponent = FastCamera(cso).CameraData();
}

void CameraUpdateAbility::OnUpdate() {
    if (cameraDataComponent && cameraDataComponent->EnableUpdate) UpdateCameraParams();
}

const Ref<engine::Camera>& CameraUpdateAbility::Camera() {
    if (!camera_) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

void CameraUpdateAbility::UpdateCameraParams() {
    CameraDataComponent& data = *cameraDataComponent;
    const float frame = engine::Time::Delta();
    const float dt = frame * data.Speed;
    if (!(dt > 0)) {
        // A paused clock would make the Kalman velocity infinite: the camera only stays placed.
        SetCameraParam(Camera(), data.Shadow());
        return;
    }
    CameraParamters& shown = data.Shadow();
    CameraParamters& target = data.m_Current;
    CameraParamters& moment = data.m_Moment;
    const CameraFactors& factors = data.CameraMoveFactors;

    StepChannels(dt);
    UpdateValue(data.ScaleMode, shown.BaseScale, moment.BaseScale, target.BaseScale, dt, factors,
                kKalman);
    // StepChannels has already held the angles in range but left their velocities alone. A value
    // sitting on its limit counts as reached here, so its outward velocity is dropped.
    Clamp(shown.Angle.x, moment.Angle.x, data.MinAngleX, data.MaxAngleX);
    Clamp(shown.Angle.y, moment.Angle.y, data.MinAngleY, data.MaxAngleY);
    Clamp(shown.Size, moment.Size, data.LimitMinSize(), data.LimitMaxSize());

    if (data.IsFocus) {
        if (data.CameraUpdateFocus && !data.IsCameraUpdateEnd) {
            const Vector3 left = CustomPercent(shown, target);
            data.CameraUpdateFocus(left.x, left.y, left.z);
        }
    } else if (data.MoveMode != UpdateMode::KalmanKey) {
        // The limit works on a copy, so only the velocity is cut at once. The shown position
        // covers frame * 11 of the way back, about 0.18 at 60 frames a second and all of it from
        // 1/11 s. This is plain frame time, so Speed does not alter it.
        Vector3 allowed = shown.Position;
        ClampPosition(allowed, moment.Position, GetPositionFactor(shown.Size),
                      GetYRangeFactor(shown.Angle.x));
        shown.Position += (allowed - shown.Position) * std::clamp(frame * 11, 0.0f, 1.0f);
    }

    shown.Angle.y = std::fmod(shown.Angle.y, 360.0f);

    if (data.CameraUpdateEnd && !data.IsCameraUpdateEnd && shown.CustomEqual(target)) {
        // Set before the call, so that a handler which runs the step again, as
        // UpdateCameraShadowHeight can, does not fire a second time from within.
        data.IsCameraUpdateEnd = true;
        const Action<> ended = data.CameraUpdateEnd;
        ended();
        data.CameraUpdateEnd = nullptr;
        data.CameraUpdateFocus = nullptr;
        data.IsCameraUpdateEnd = true;
    }

    SetCameraParam(Camera(), data.Shadow());
}

void CameraUpdateAbility::StepChannels(float dt) {
    CameraDataComponent& data = *cameraDataComponent;
    CameraParamters& shown = data.Shadow();
    const CameraParamters& target = data.m_Current;
    CameraParamters& moment = data.m_Moment;
    const CameraFactors& factors = data.CameraMoveFactors;

    UpdateValue(UpdateMode::Target, shown.Height, moment.Height, target.Height, dt, factors,
                kKalman);
    for (int axis = 0; axis < 3; ++axis) {
        UpdateValue(data.MoveMode, shown.Position[axis], moment.Position[axis],
                    target.Position[axis], dt, factors, kKalman);
    }
    for (int axis = 0; axis < 3; ++axis) {
        UpdateValue(data.RotateMode, shown.Angle[axis], moment.Angle[axis], target.Angle[axis], dt,
                    factors, kKalman);
    }
    UpdateValue(data.ScaleMode, shown.Size, moment.Size, target.Size, dt, factors, kKalman);

    // std::clamp is undefined when the upper bound is below the lower, hence the max; reversed
    // limits pin the angle to the minimum.
    shown.Angle.y =
        std::clamp(shown.Angle.y, data.MinAngleY, std::max(data.MinAngleY, data.MaxAngleY));
    shown.Angle.x =
        std::clamp(shown.Angle.x, data.MinAngleX, std::max(data.MinAngleX, data.MaxAngleX));
}

void CameraUpdateAbility::UpdateValue(UpdateMode mode, float& value, float& velocity, float target,
                                      float dt, const CameraFactors& factors, float kalman) {
    switch (mode) {
        case UpdateMode::Follow:
        case UpdateMode::Target:
        case UpdateMode::FreeTarget: {
            // A long frame counts as 0.2 s at most, which limits how far the spring can leap. The
            // new velocity, not the old one, then moves the value.
            const float d = std::min(dt, 0.2f);
            velocity =
                UpdateMmt(velocity, target - value, d, mode == UpdateMode::FreeTarget, factors);
            value += d * velocity;
            return;
        }
        case UpdateMode::KalmanKey: KalmanStep(value, velocity, target, dt, kalman); return;
        // The remaining modes coast: the target is ignored, and the velocity is multiplied by
        // AttenuationFactor for each second, whatever the frame rate.
        default: velocity *= std::pow(factors.AttenuationFactor, dt); value += velocity * dt;
    }
}

float CameraUpdateAbility::UpdateMmt(float m, float d, float dt, bool free,
                                     const CameraFactors& factors) {
    const float next = std::pow(factors.AttenuationFactor, dt) * m + factors.SpringFactor * d * dt;
    if (free) return next;
    const float e = factors.EstablishFactor();
    if (std::abs(d) <= 1e-5f) return 0;
    // A velocity that would cover more than the remaining distance in e seconds is cut to d / e.
    // With d = 2 and e = 0.5, a next of 6 becomes 4, while 3 stays.
    if ((d > 1e-5f && e * next > d) || (d < -1e-5f && e * next < d)) return d / e;
    return next;
}

// Blends the target with the position that the old velocity predicts, and lands on the target if
// the blend would pass it. From x = 0 and m = 0 to target 10, with k = 0.8 and dt = 0.1, b is 8,
// so x = 8 and m = 64. The next step gives b = 10.88, past the target, so x = 10 and m = 28.8. dt
// must not be zero, as m divides by it.
void CameraUpdateAbility::KalmanStep(float& x, float& m, float target, float dt, float k) {
    float c = target - x;
    float next = target;
    if (std::abs(c) >= 1e-5f) {
        const float b = k * target + (1 - k) * (x + m * dt);
        if (c * (target - b) >= 0) {
            next = b;
            c = b - x;
        }
    }
    if (std::abs(c) < 1e-5f) next = target;
    m = (1 - k) * m + k * c / dt;
    x = next;
}

void CameraUpdateAbility::Clamp(float& value, float& velocity, float min, float max) {
    if (min > max) {
        Log::Error("min>max: {}  {}", min, max);
        return;
    }
    if (value <= min) {
        value = min;
        if (velocity < 0) velocity = 0;
    } else if (value >= max) {
        value = max;
        if (velocity > 0) velocity = 0;
    }
}

// The target is clamped together with m_Moment, the velocity of the shown values, so this also
// takes outward speed from a running move.
void CameraUpdateAbility::ClampPosition() {
    CameraDataComponent& data = *cameraDataComponent;
    ClampPosition(data.m_Current.Position, data.m_Moment.Position,
                  GetPositionFactor(data.m_Current.Size), GetYRangeFactor(data.m_Current.Angle.x));
}

void CameraUpdateAbility::ClampPosition(Vector3& position, Vector3& mmt, float pFactor,
                                        float /*aFactor*/) {
    const CameraDataComponent& data = *cameraDataComponent;
    for (const int axis : {1, 0, 2}) {
        Clamp(position[axis], mmt[axis], data.MinPosition[axis] * pFactor,
              data.MaxPosition[axis] * pFactor);
    }
}

Vector3 CameraUpdateAbility::CustomPercent(const CameraParamters& other,
                                           const CameraParamters& current) const {
    const CameraDataComponent& data = *cameraDataComponent;
    return {std::abs(other.Size - current.Size) / data.FocusSizeGap,
            glm::distance(other.Angle, current.Angle) / data.FocusAngleGap,
            glm::distance(other.Position, current.Position) / data.FocusPosGap};
}

// With MinSize 2 and MaxSize 10, b is 0.125 and c is 0.5: size 2 gives 0.8, size 4 about 0.53, and
// from size 8, which is 0.8 of MaxSize, the result is 0. Equal ends return 0 rather than divide by
// zero.
float CameraUpdateAbility::GetPositionFactor(float size) const {
    const CameraDataComponent& data = *cameraDataComponent;
    const float b = 1 / (data.MaxSize * 0.8f);
    const float c = 1 / data.MinSize;
    const float a = std::clamp(1 / size, std::min(b, c), std::max(b, c));
    return c == b ? 0 : (a - b) / (c - b) * size * 0.4f;
}

float CameraUpdateAbility::GetYRangeFactor(float angleX) const {
    return std::min(angleX, 0.0f) / cameraDataComponent->MinAngleX;
}

void CameraUpdateAbility::AdjustY(float aFactor, float pFactor) {
    CameraDataComponent& data = *cameraDataComponent;
    const float lo = data.MinPosition.y * pFactor * aFactor;
    const float hi = data.MaxPosition.y * pFactor * aFactor;
    Vector3& target = data.m_Current.Position;
    float goal = 0;
    if (target.y < lo) {
        goal = lo;
    } else if (target.y > hi) {
        goal = hi;
    } else {
        return;
    }
    const auto& camera = Camera();
    const Vector3 forward = camera ? UnitOrZero(camera->GetNode()->Forward()) : Vector3(0);
    if (forward.y >= 0.0001f) {
        target.y = goal;
    } else if (std::abs(forward.y) >= 0.0001f) {
        // A downward view slides the target along its axis, which leaves an orthographic picture
        // in place: from y = 0 to 2 with forward (0, -0.6, 0.8), the shift is (0, 2, -2.67).
        target += forward * ((goal - target.y) / forward.y);
    } else {
        target.y = goal;  // A level camera cannot reach the band along its axis.
    }
}

void CameraUpdateAbility::NormalizeEuler(Vector3& euler) {
    euler.x = WrapOnce(euler.x);
    euler.y = WrapOnce(euler.y);
}

void CameraUpdateAbility::ApplyParamToCamera(const Ref<engine::Camera>& camera,
                                             const CameraParamters& paramters) {
    SetCameraParam(camera, paramters);
}

void CameraUpdateAbility::SetCameraParam(const Ref<engine::Camera>& camera,
                                         const CameraParamters& shown) {
    if (!camera) return;
    PlaceCamera(*camera, shown, cameraDataComponent->VCenter, shown.BaseScale * shown.Size);
}

void CameraUpdateAbility::PlaceCamera(engine::Camera& camera, const CameraParamters& shown,
                                      const Vector3& center, float orthographicSize) const {
    const CameraDataComponent& data = *cameraDataComponent;
    camera.orthographicSize = orthographicSize;
    const Ref<engine::Node> node = camera.GetNode();
    const float roll = node->EulerAngles().z;
    // Rotation comes first because Forward() and Up() below are read from it; the node keeps its
    // own roll.
    node->SetEulerAngles({WrapOnce(shown.Angle.x + data.originEuler.x),
                          WrapOnce(shown.Angle.y + data.originEuler.y), roll});
    const Vector3 forward = UnitOrZero(node->Forward());
    const Vector3 up = UnitOrZero(node->Up());
    // The lift grows with the orthographic size, so a Height of 1 is 0.07 of half the picture's
    // height at any zoom.
    node->SetPosition(center + shown.Position + data.RootPosition -
                      forward * data.m_fCameraDistence +
                      up * shown.Height * camera.orthographicSize * 0.07f);
}

CameraParamters CameraUpdateAbility::GetShowAllParam(const Ref<engine::Camera>& camera,
                                                     const IntBounds& bounds) const {
    const Vector3 size = bounds.size();
    CameraParamters all;
    // Only the x-z diagonal counts: 6 by 8 gives 10 * 0.325 = 3.25, and a camera aspect of 2 then
    // divides that by 4.
    all.Size = std::sqrt(size.x * size.x + size.z * size.z) * 0.25f * 1.3f;
    if (camera) all.Size /= 2 * camera->Aspect();
    all.BaseScale = 1;
    return all;
}

void CameraUpdateAbility::UpdateCameraShadowHeight(float height, bool skipTween) {
    cameraDataComponent->SetHeigh(height);
    if (!skipTween) return;
    // The step is called directly, past the EnableUpdate check, so a locked camera is placed as
    // well.
    cameraDataComponent->JumpToTargets();
    UpdateCameraParams();
}

}  // namespace diorama

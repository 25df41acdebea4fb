#pragma once

#include "base/delegate.h"
#include "entity/dirty_component.h"
#include "space/camera/camera_paramters.h"

namespace diorama {

/// A parameter record that its holders share, as the camera's shown values are.
struct SharedCameraParamters final : Object, CameraParamters {
    SharedCameraParamters() = default;
    explicit SharedCameraParamters(const CameraParamters& values) : CameraParamters(values) {}
};

/// What drives the space camera. Every quantity is a channel with a target (`m_Current`), a
/// velocity (`m_Moment`) and a shown value (`m_Shadow`): gestures, focus and framing write targets
/// and switch modes, and the update ability moves the shown values once a frame.
///
/// `m_Shadow` is handed out live, and jumps replace it wholesale with a copy of the targets: a
/// holder of the old record then no longer sees the camera.
class CameraDataComponent : public CSODataComponent<> {
public:
    float m_fCameraDistence = 30;  ///< World units the camera stands back from its focus.
    CameraParamters m_Current;
    CameraParamters m_Moment;  ///< Units a second; starts as a default record, as the others.
    Ref<SharedCameraParamters> m_Shadow = New<SharedCameraParamters>();
    float Speed = 1;  ///< Multiplies the frame time of all smoothing.

    Action<> CameraUpdateEnd;                       ///< Once the shown values arrive.
    Action<float, float, float> CameraUpdateFocus;  ///< A focus's remaining fractions.
    bool IsCameraUpdateEnd = false;

    Vector3 VCenter{0};                       ///< The world point the camera centres on.
    float MinAngleX = -18, MaxAngleX = 30;    ///< Pitch offset limits, degrees.
    float MinAngleY = -180, MaxAngleY = 180;  ///< Yaw offset limits, degrees.
    float MaxSize = 8;
    float MaxSizeClamp = 8;
    float MinSize = 2;
    Vector3 originEuler{30, -135, 0};  ///< The base rotation, degrees.
    Vector3 RootPosition{0};           ///< Of the camera entity's root, taken as the view starts.
    Vector3 MinPosition{-2}, MaxPosition{2};  ///< Pan limits from VCenter, before the factor.
    CameraFactors CameraMoveFactors;
    UpdateMode MoveMode = UpdateMode::Target;
    UpdateMode RotateMode = UpdateMode::Target;
    UpdateMode ScaleMode = UpdateMode::Target;
    bool IsAutoMoveSendEvent = false;  ///< A drag or pinch started since the last focus.
    bool IsFocus = false;              ///< A focus move runs: the pan box is not enforced.
    diorama::InputState InputState = diorama::InputState::None;
    float centerOffsetY = 2;
    float FocusSizeGap = 0, FocusAngleGap = 0, FocusPosGap = 0;
    bool IsLockSpringMode = true;
    bool SpringPinchMode = true;
    bool SpringSwipeMode = true;
    bool EnableUpdate = true;  ///< False while a move tween or an authored shot drives the camera.

    CameraParamters& Shadow() { return *m_Shadow; }
    const CameraParamters& Shadow() const { return *m_Shadow; }
    /// Replaces the shown record by a copy of the targets.
    void JumpToTargets() { m_Shadow = New<SharedCameraParamters>(m_Current); }

    float m_fSize() const { return m_Current.Size; }
    void Setm_fSize(float size) { m_Current.Size = size; }
    const Vector3& m_v3TargetPos() const { return m_Current.Position; }
    void Setm_v3TargetPos(const Vector3& position) { m_Current.Position = position; }
    const Vector3& m_v3Angle() const { return m_Current.Angle; }
    void Setm_v3Angle(const Vector3& angle) { m_Current.Angle = angle; }
    float BaseScale() const { return m_Current.BaseScale; }
    void SetBaseScale(float scale) { m_Current.BaseScale = scale; }
    float Heigh() const { return m_Current.Height; }
    /// Also aims the height velocity, not the shown height.
    void SetHeigh(float height) {
        m_Current.Height = height;
        m_Moment.Height = height + 0.8f * (Shadow().Height - height);
    }

    float MiddleSize() const { return MaxSize * 0.8f; }
    float LimitMaxSize() const { return MaxSize * 1.5f; }
    float LimitMinSize() const { return MinSize * 0.6666f; }
    static constexpr float NearMaxSize() { return 6.9f; }
    float MiddleMaxSize() const {
        const float m = MaxSize * Shadow().BaseScale / 1.3f;
        return m > 6.9f ? m : 7.9f;
    }
    float FarMaxSize() const { return Shadow().BaseScale * (MaxSize * 1.5f * 0.9f); }
    float MiddleFarMaxSize() const { return MaxSize * 1.5f * Shadow().BaseScale; }

    void SetLimitAngleY(float minY, float maxY) {
        MinAngleY = minY;
        MaxAngleY = maxY;
    }
    void SetSpringParam(bool springPinchMode, bool springSwipeMode, bool isLockSpringSwipeMode) {
        SpringPinchMode = springPinchMode;
        SpringSwipeMode = springSwipeMode;
        IsLockSpringMode = isLockSpringSwipeMode;
    }
    void LockCamera() { EnableUpdate = false; }
    void UnLockCamera() { EnableUpdate = true; }
    void AddUpdateEnd(Action<> callback) {
        CameraUpdateEnd = std::move(callback);
        IsCameraUpdateEnd = false;
    }
    void RemoveUpdateEnd() {
        CameraUpdateEnd = nullptr;
        IsCameraUpdateEnd = true;
    }
    void AddUpdateFocus(Action<float, float, float> callback) {
        CameraUpdateFocus = std::move(callback);
        IsCameraUpdateEnd = false;
    }
    void RemoveUpdateFocus() {
        CameraUpdateFocus = nullptr;
        IsCameraUpdateEnd = true;
    }
    /// A gap of exactly 0 becomes 1, so that progress never divides by it.
    static void SetFocusGap(float& gap, float targetGap) {
        gap = targetGap == 0 ? 1 : std::abs(targetGap);
    }
};

/// On a zone: the union of its rooms' grid bounds, which the camera frames.
class SpaceCameraGridDataComponent : public CSODirtyComponent<> {
public:
    Vector3Int CameraMaxSize{0};  ///< Grid units.
    Vector3Int CameraMinSize{0};
    Vector3 center{0};

    /// Notifies even when the bounds did not change, so that framing runs again.
    void SetCameraSize(const Vector3Int& min, const Vector3Int& max) {
        CameraMinSize = min;
        CameraMaxSize = max;
        ForceDirty();
        ForceDirtyNotice();
    }
    Vector3 GetCenter() const { return center * 0.25f; }
};

}  // namespace diorama

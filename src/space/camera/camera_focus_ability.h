#pragma once

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "space/camera/camera_data_component.h"
#include "space/grid/int_bounds.h"

namespace diorama {

class CameraInputAbility;
class CameraUpdateAbility;
class SpaceCameraGridDataComponent;

/// On the space camera: aims it at a world point with a wanted orthographic size, and records the
/// distances from which the update step reports the focus's progress.
class CameraFocusAbility : public CSOAbilityComponent {
public:
    void FocusTarget(const Vector3& pos, float size);
    void FocusTarget(const Vector3& pos, float size, bool isSkipTween);
    void FocusTarget(const Vector3& pos, const Vector3& angle, float size, bool isSkipTween);
    /// A pan offset given directly; no gaps are recorded.
    void FocusTargetTranslateY(const Vector3& offset, float size, bool isSkipTween);
    /// Ends a rotation or pinch that a focus interrupts.
    void Interupt();

protected:
    void OnStart() override;

private:
    void Jump();

    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<CameraInputAbility> cameraInputAbility_;
    Ref<CameraUpdateAbility> cameraUpdateAbility_;
};

/// On the space camera: frames grid bounds, normally the union of the zone's rooms, and frames
/// them again whenever the zone changes them.
class CameraShowAllAbility : public CSOAbilityComponent {
public:
    /// Grid units to world units.
    static constexpr float kGridToWorld = 0.25f;

    void ShowAll() { ShowAll(true); }
    void ShowAll(bool isShowAll) { ShowAll(isShowAll, false); }
    void ShowAll(bool isShowAll, bool skipTween);
    void ShowAll(bool skipTween, float sizeOffset, float heigthOffset, bool isShowAll);
    /// The framing step, which does not ask whether the camera is locked.
    virtual void ShowAll(const IntBounds& bound, bool skipTween, float sizeOffset,
                         float heigthOffset, bool isShowAll, bool resetDefault);
    /// The zone's bounds, one block wider each side; the rotation mode stays.
    void ShowAllDragArea();
    /// Centre, zoom and a raised pan box only, even on a locked camera.
    void ShowTryKeepUp();

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    void GridDataDirty(const Ref<CSODirtyComponent<>>& component);
    bool CanFrame() const;
    IntBounds ZoneBounds() const;
    float Aspect();
    const Ref<engine::Camera>& Camera();

    Ref<engine::Camera> camera_;
    Ref<SpaceCameraGridDataComponent> spaceCameraGridDataComponent_;
    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<CameraUpdateAbility> cameraUpdateAbility_;
};

}  // namespace diorama

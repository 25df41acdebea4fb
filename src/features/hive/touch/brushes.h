#pragma once

#include "space/gestures/zone_space_gesture_tools.h"

// The apartment's drag tools: the camera's, which pans and pinches, and the Far press-and-release
// on a room, which counts as a tap when the finger stayed put.

namespace diorama {

class HiveCameraInputAbility;

/// Every hive brush: the room of its object, and whether that room is the one in focus.
class HiveZoneBurhsBase : public ZoneSpaceZoneSpaceGestureBrush {
public:
    using ZoneSpaceZoneSpaceGestureBrush::ZoneSpaceZoneSpaceGestureBrush;

    /// The zone's room keyed by the object's space id, or null.
    Ref<CObject> GetSpaceCObject() const;
    /// The zone has a room in focus and it is the object's.
    bool IsCurrentSpace() const;
};

/// Hands drags and pinches to the hive camera's input. Blocked while disabled, while the touch
/// began over a panel, and during every flight: a release in a flight never reaches the camera.
class HiveZoneBrushSpaceCamera final : public IZoneSpaceGestureCameraBrush {
public:
    explicit HiveZoneBrushSpaceCamera(const Ref<CObject>& zone);

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void OneFingerDown() override;
    void Click() override;
    void DobuleClick() override {}
    void UpdateDrag(const Vector2& pos) override;
    void EndDrag() override;
    void StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void EndTwoFingerDrag() override;

    bool isOverUI = false;

private:
    bool IsMoving() const;
    bool Blocked() const { return !enabled_ || isOverUI || IsMoving(); }

    bool enabled_ = true;
    bool isDragging_ = false;
    Ref<CObject> zoneCsoProxy_;
    Ref<CObject> cameraCSO_;
    Ref<HiveCameraInputAbility> cameraInputAbility_;
};

/// A long press on a room's block or furniture in Far. The camera stays while it runs; a release
/// within `kClickDistance` of the press taps the room, anything further does nothing.
class HiveZoneBrushSpace final : public HiveZoneBurhsBase {
public:
    /// Pixels.
    static constexpr float kClickDistance = 40;

    using HiveZoneBurhsBase::HiveZoneBurhsBase;

protected:
    void OnStart(const Vector2& pos) override;
    void OnUpdate(const Vector2& pos) override { targetPos_ = pos; }
    void OnEnd() override;

private:
    Vector2 lastPos_{0};
    Vector2 targetPos_{0};
};

}  // namespace diorama

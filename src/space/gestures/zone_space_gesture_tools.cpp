#include "space/gestures/zone_space_gesture_tools.h"

#include "engine/platform/clock.h"

namespace diorama {

void ZoneSpaceZoneSpaceGestureBrush::Start(const Vector2& pos) {
    BrushDirection = BrushDirection::None;
    _prevPosition = pos;
    OnStart(pos);
}

void ZoneSpaceZoneSpaceGestureBrush::Update(const Vector2& pos) {
    UpdateDirection(pos);
    OnUpdate(pos);
}

void ZoneSpaceZoneSpaceGestureBrush::UpdateDirection(const Vector2& pos) {
    const float dx = pos.x - _prevPosition.x;
    BrushDirection = dx > 0   ? BrushDirection::Right
                     : dx < 0 ? BrushDirection::Left
                              : BrushDirection::None;
    _prevPosition = pos;
}

void ZoneSpaceZoneSpaceGestureBrush::Reset(const Ref<CObject>& brushCObject) {
    BrushCObject = brushCObject;
    BrushDirection = BrushDirection::None;
    _prevPosition = Vector2(0);
    OnReset();
}

bool ZoneSpaceZoneSpaceGestureOperation::IsCanClickByTime() {
    if (engine::Time::RealSinceStart() - _lastTime <= ClickGap) return false;
    _lastTime = engine::Time::RealSinceStart();
    return true;
}

}  // namespace diorama

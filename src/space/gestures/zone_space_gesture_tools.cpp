/*
 * Holds the shared behaviour of a zone's tools: rule lookup by element kind, direction tracking
 * for brushes, and click spacing for operations. A brush's public calls update the common state
 * first and then run the derived hook, so hooks see current values.
 */
#include "space/gestures/zone_space_gesture_tools.h"

#include "engine/platform/clock.h"

namespace diorama {

OperationToolType ZoneSpaceInputRules::GetOperationType(CSOType csoType, const Ref<CObject>& zone,
                                                        const Ref<CObject>& brushCObject) const {
    // The rule runs at each call, so the answer can change with the zone's state and may be empty
    // even for a kind that has a rule.
    return InputOperationTypes.at(csoType)(zone, brushCObject);
}

BrushToolType ZoneSpaceInputRules::GetBrushType(CSOType csoType, const Ref<CObject>& zone,
                                                const Ref<CObject>& brushCObject) const {
    return InputBrushTypes.at(csoType)(zone, brushCObject);
}

void ZoneSpaceInputRules::Dispose() {
    InputBrushTypes.clear();
    InputOperationTypes.clear();
}

void ZoneSpaceZoneSpaceGestureBrush::Start(const Vector2& pos) {
    BrushDirection = BrushDirection::None;
    prevPosition_ = pos;
    OnStart(pos);
}

void ZoneSpaceZoneSpaceGestureBrush::Update(const Vector2& pos) {
    UpdateDirection(pos);
    OnUpdate(pos);
}

void ZoneSpaceZoneSpaceGestureBrush::UpdateDirection(const Vector2& pos) {
    const float dx = pos.x - prevPosition_.x;
    // Only x counts: from 100 to 103 is Right, then staying at 103 or moving straight up is None.
    BrushDirection = dx > 0   ? BrushDirection::Right
                     : dx < 0 ? BrushDirection::Left
                              : BrushDirection::None;
    prevPosition_ = pos;
}

void ZoneSpaceZoneSpaceGestureBrush::Reset(const Ref<CObject>& brushCObject) {
    BrushCObject = brushCObject;
    BrushDirection = BrushDirection::None;
    // Start must come before the next Update, or the first move would be measured from x = 0.
    prevPosition_ = Vector2(0);
    OnReset();
}

bool ZoneSpaceZoneSpaceGestureOperation::IsCanClickByTime() {
    // A refused click leaves lastTime_ alone: after one accepted at 5.0, 5.2 is refused and 5.4
    // accepted.
    if (engine::Time::RealSinceStart() - lastTime_ <= ClickGap) return false;
    lastTime_ = engine::Time::RealSinceStart();
    return true;
}

}  // namespace diorama

#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "space/forward.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/zone_space_gesture_tools.h"

namespace diorama {

/// The gesture receiver of the 3D zones. It picks the entity under the finger and runs the tool
/// that the zone's input table gives for the entity's kind: a click tool for taps, a brush for long
/// presses and the drags that follow, and the camera tool for what no element takes. It makes one
/// tool of each type, on first use, and re-targets it at each use.
class ZoneSpacePlayerInputGesture final : public Object, public IPlayerInputGesture {
public:
    /// The table is the owner's, who disposes it.
    ZoneSpacePlayerInputGesture(Ref<CObject> zoneCsoProxy, Ref<engine::Camera> camera,
                                Ref<IZoneSpaceInputBrushAndOperation> zoneSpaceInputGestureType);

    std::span<const std::string> IgnoreOverUITags() const override { return ignoreOverUITags_; }
    bool isCanTwoEndTriggerOne() const override { return false; }
    void ProcessClickDown(const Vector2& pos) override;
    void ProcessClick(const Vector2& pos) override;
    void ProcessDoubleClick(const Vector2& pos) override;
    void ProcessPressing(const Vector2& pos) override;
    void ProcessDrag(const Vector2& pos) override;
    void ProcessDragEnd() override;
    void ProcessTwoFingerStart(const Vector2& pos1, const Vector2& pos2) override;
    void ProcessTwoFinger(const Vector2& pos1, const Vector2& pos2) override;
    void ProcessTwoFingerEnd() override;
    void Dispose() override;

    /// At every touch-down, with the entity under the finger or null.
    Event<const Ref<CObject>&> OnClickDown;

    Ref<CObject> SelectCsObject(const Vector2& position, const Ref<engine::Camera>& camera);
    /// Runs the kind's click tool on that entity, as a zone's own trigger does.
    void ProcessClick(CSOType csoType, const Ref<CObject>& target);
    Ref<IZoneSpaceGestureOperation> GetOrAddGestureOperation(const OperationToolType& type,
                                                             const Ref<CObject>& entity);
    Ref<IZoneSpaceGestureBrush> GetOrAddGestureBrush(const BrushToolType& type,
                                                     const Ref<CObject>& entity);
    Ref<IZoneSpaceSelectCObject> GetOrAddSelectCObject(const SelectToolType& type);
    void StopOperation();
    void SetDragBrush(bool dragBrush) { dragBrush_ = dragBrush; }
    const Ref<IZoneSpaceGestureBrush>& GetCurrentBursh() const { return curBrush_; }
    const Ref<IZoneSpaceGestureCameraBrush>& GetCameraInput() const { return cameraBrush_; }
    bool IsOverUI() const;
    /// Presses over a panel node of that tag still reach the element brushes; taps there do not.
    void AddPressThroughUITag(std::string tag) { pressIgnoreTags_.push_back(std::move(tag)); }

private:
    template <class Start>
    void Click(const Vector2& pos, Start start);

    std::vector<std::string> ignoreOverUITags_{"BigBubble", "TinyBubble"};
    std::vector<std::string> pressIgnoreTags_{ignoreOverUITags_};
    bool dragBrush_ = false;
    Ref<engine::Camera> camera_;
    Ref<IZoneSpaceGestureCameraBrush> cameraBrush_;
    Ref<IZoneSpaceGestureBrush> curBrush_;
    Ref<IZoneSpaceGestureOperation> curOperation_;
    Ref<IZoneSpaceGestureOperation> noneOperation_;
    OrderedMap<const TypeInfo*, Ref<IZoneSpaceGestureBrush>> allGestureBrushes_;
    OrderedMap<const TypeInfo*, Ref<IZoneSpaceGestureOperation>> allGestureOperations_;
    Ref<IZoneSpaceInputBrushAndOperation> zoneSpaceInputType_;
    OrderedMap<const TypeInfo*, Ref<IZoneSpaceSelectCObject>> allSelectCObjects_;
    Ref<CObject> zoneCsoProxy_;
};

/// Turns the camera's part of a zone's touch on or off: the camera tool of `receiver`, once it has
/// made one, and the update of the camera, which a locked camera skips. Either may be null.
void SetZoneCameraInput(const Ref<ZoneSpacePlayerInputGesture>& receiver,
                        const Ref<CameraDataComponent>& camera, bool enabled);

/// Picks by a ray from the camera: an avatar on the "Player" layer first, then an element on the
/// "Furniture" layer, through the tags on their colliders.
class LayerRaySelectCObject final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

}  // namespace diorama

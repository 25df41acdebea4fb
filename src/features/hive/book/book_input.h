#pragma once

#include "space/gestures/zone_space_gesture_tools.h"

// What the apartment's input table hands the open activity book: the swipe that turns its
// pages, and the picking of the book itself.

namespace diorama {

/// A swipe on one of the two held pages: more than `kFlipDistance` to the right turns towards the
/// older activity, as far to the left towards the newer. A drag that starts beside the pages, or
/// while the book is not at rest, does nothing until it ends.
class HiveZoneBurshBook final : public ZoneSpaceZoneSpaceGestureBrush {
public:
    enum class StartPage { None, Left, Right };

    /// Pixels.
    static constexpr float kFlipDistance = 80;

    using ZoneSpaceZoneSpaceGestureBrush::ZoneSpaceZoneSpaceGestureBrush;

    StartPage GetStartPage() const { return startPage_; }

protected:
    void OnStart(const Vector2& pos) override;
    void OnUpdate(const Vector2& pos) override;
    void OnEnd() override;

private:
    StartPage startPage_ = StartPage::None;
    float initPosX_ = 0;
    float currentPosX_ = 0;
    bool isExcute_ = true;
};

/// The book under the finger: the first hit on "UI3D" whose node or a node below carries the
/// picking marker names the zone's child with that object id.
class HiveZoneAcitivtySelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

/// While the zone's book is out, its brush and selection stand in for the camera state's.
BrushToolType HiveBookBrushType(const Ref<CObject>& zone);
SelectToolType HiveBookSelectionType(const Ref<CObject>& zone);

}  // namespace diorama

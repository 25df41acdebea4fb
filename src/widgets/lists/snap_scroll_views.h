#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/scene/routine_runner.h"

namespace diorama {

/// Whether a move counts children of the content in hierarchy order, or snap positions from left
/// to right.
BOOST_DEFINE_ENUM_CLASS(IndexType, ChildIndex, PositionIndex)

/// Where a pager should go, and how.
struct MoveInfo {
    IndexType indexType = IndexType::PositionIndex;
    int index = 0;       ///< From 0; clamped to the items there are.
    bool jump = true;    ///< At once, or gliding.
    float duration = 0;  ///< Seconds of the glide.

    FIELDS(indexType, index, jump, duration)
};

/// Beside a horizontal scroll view, it pages through the children of the content: after a drag the
/// content glides until one item sits centred in the viewport, and code or page dots follow. It
/// drives the anchors of the content's children and the widths of the content and of the scroll
/// view. Without a scroll view, a content or children it does nothing.
class SnapScrollView : public engine::CanvasBehaviour, public engine::DragHandler {
public:
    bool ignoreInactiveItems = true;     ///< Inactive items are no snap targets.
    MoveInfo startInfo;                  ///< Where to go when it wakes.
    Weak<engine::Node> pagination;       ///< Its children with a toggle are the page dots.
    int snappingVelocityThreshold = 50;  ///< Units a second below which the snap starts.
    bool jumpToItem = false;             ///< Buttons jump instead of gliding.
    float lerpTime = 0.3f;               ///< Seconds of a glide that the buttons start.

    Event<> MovementStarted;        ///< A move starts while the content is still.
    Event<int> CurrentItemChanged;  ///< The item nearest to the content changed.
    Event<int> ItemFoundToSnap;     ///< The target is chosen.
    Event<int> ItemSnappedTo;       ///< The content has settled on the target.

    void GoTo(const MoveInfo& info);

    /// Zeroes the scroll view's speed and stops a running snap or glide, leaving their flags set.
    void StopMovement();

    bool Moving() const { return mSliding_ || mLerping_; }
    bool Sliding() const { return mSliding_; }
    bool Lerping() const { return mLerping_; }

    /// -1 when there is no snap position.
    int ClosestItemIndex();

    /// The item glided or snapped to: -1 when that is none of the snap positions.
    virtual int LerpTargetIndex() const;
    bool ContentIsHorizontalLayoutGroup() const;

    /// The content positions, one per snap target, at which that item is centred.
    std::span<const Vector3> ContentPositions() const { return contentPositions_; }

    bool WantsDrag(const engine::PointerEvent& event) const override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    FIELDS(ignoreInactiveItems, startInfo, pagination, snappingVelocityThreshold, jumpToItem,
           lerpTime)

protected:
    void Wake() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    /// Recomputes the driven anchors and the snap positions.
    void SetupLayout();

    /// Whether the scroll view and its content stand and there is something to snap to.
    bool Usable() const;

    /// What GoTo compares a new index with, to tell whether the content starts moving.
    virtual int CurrentIndex() { return ClosestItemIndex(); }

    /// Sets the target of a snap after a drag and raises ItemFoundToSnap.
    virtual void ChooseSnapTarget();

    /// When a GoTo has settled the target position.
    virtual void OnTargetSet(int /*positionIndex*/) {}

    /// Called once a frame while usable.
    virtual void CheckCurrentItem();

    void ShowPage(int index) const;
    int NearestPosition(const Vector3& position) const;
    Vector3 ContentPosition() const;
    void PlaceContent(const Vector3& position) const;

    std::vector<Vector3> contentPositions_;
    Vector3 lerpTarget_{};
    int closestItem_ = 0;

private:
    struct Counted {
        Ref<engine::RectTransform> rect;
        float left = 0;  // Left edge within the content, for the children of no layout group.
        int order = 0;   // Among the counted children, in hierarchy order.
    };

    bool Counts(const engine::Node& child) const;
    void CollectCounted(std::vector<Counted>& counted, bool sortByLeftEdge) const;

    /// Scrolls so that a child with that left edge and width is centred, and says where the
    /// content is then.
    Vector3 CentredPosition(float left, float width);

    void StartGlide();
    Routine Glide();
    Routine SnapAfterDrag();

    Weak<engine::ScrollRect> scrollRect_;
    Weak<engine::RectTransform> content_;
    float totalScrollableWidth_ = 0;
    float mLerpTime_ = 0;
    bool mSliding_ = false;
    bool mLerping_ = false;
    engine::RoutineHandle glide_;
    engine::RoutineHandle slide_;
    std::vector<Counted> counted_;  // Reused by every layout.
};

/// Snaps to the item nearest to where the content came to rest, with previous and next buttons.
class NearestItemSnap final : public SnapScrollView {
public:
    Weak<engine::Button> prevButton;
    Weak<engine::Button> nextButton;

    /// The position index one above the current one: the nearest item while a snap after a drag
    /// runs, else the target.
    void NextItem();
    void PreviousItem();

    /// After items were added, removed, shown or hidden.
    void UpdateLayout() { SetupLayout(); }
    void UpdateLayoutAndMoveTo(const MoveInfo& info);

    FIELDS((SnapScrollView), prevButton, nextButton)

private:
    void Wake() override;
    void Step(int by);
};

/// Moves at most one item a swipe: one longer than `m_DistanceThreshold` goes on to the
/// neighbouring item, a shorter one returns to the current item.
class FixedDistanceSnap final : public SnapScrollView {
public:
    float m_DistanceThreshold = 20;  ///< Units of the content.

    int LerpTargetIndex() const override { return lerpTargetIndex_; }

    FIELDS((SnapScrollView), m_DistanceThreshold)

private:
    int CurrentIndex() override { return lerpTargetIndex_; }
    void ChooseSnapTarget() override;
    void OnTargetSet(int positionIndex) override { lerpTargetIndex_ = positionIndex; }
    void CheckCurrentItem() override;

    int lerpTargetIndex_ = 0;
    int currentItem_ = 0;
};

}  // namespace diorama

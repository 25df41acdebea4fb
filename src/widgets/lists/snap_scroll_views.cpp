/*
 * Pages through the children of a horizontal scroll view by moving its content between measured
 * positions. SetupLayout fills contentPositions_ by scrolling to each item in turn and reading
 * where the content lands; moves, snaps and page dots all index that table. GoTo jumps or starts
 * Glide, and the end of a drag starts SnapAfterDrag, which waits for the content to slow down
 * before it picks a target. Both routines steer towards lerpTarget_, so one is stopped before the
 * other starts. Update reports changes of the current item, and the subclasses decide what counts
 * as current and where a drag leads.
 */
#include "widgets/lists/snap_scroll_views.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/toggle.h"
#include "engine/platform/clock.h"

namespace diorama {

using engine::kHorizontal;
using engine::PointerEvent;
using engine::RectTransform;

REGISTER_TYPE(NearestItemSnap);
REGISTER_TYPE(FixedDistanceSnap);

namespace {

/// A scrollable width at or below this counts as none: every item then fills the viewport.
constexpr float kNoScroll = 1e-4f;

/// The share of the remaining way that a snap after a drag covers in a second.
constexpr float kSnapRate = 7.5f;

/// How close the content must come to its target for a snap after a drag to end.
constexpr float kSnapDone = 1;

float WidthOf(const Ref<engine::Node>& node) {
    return RectTransform::Of(node)->Size().x;
}

}  // namespace

// ---- Setup

void SnapScrollView::Wake() {
    scrollRect_ = GetComponent<engine::ScrollRect>();
    content_ = scrollRect_ ? scrollRect_->Content() : nullptr;
    if (!content_ || content_->GetNode()->ChildCount() == 0) return;
    SetupLayout();
    // SetupLayout leaves the view scrolled to the last item it measured, so it is brought back to
    // the start before the first move.
    scrollRect_->SetNormalizedPosition(kHorizontal, 0);
    closestItem_ = 0;
    GoTo(startInfo);
}

void SnapScrollView::OnDisable() {
    glide_.Stop();
    slide_.Stop();
}

void SnapScrollView::OnDestroy() {
    OnDisable();
    MovementStarted.Clear();
    CurrentItemChanged.Clear();
    ItemFoundToSnap.Clear();
    ItemSnappedTo.Clear();
}

bool SnapScrollView::ContentIsHorizontalLayoutGroup() const {
    return content_ && engine::FindEnabled<engine::HorizontalLayoutGroup>(*content_->GetNode());
}

bool SnapScrollView::Counts(const engine::Node& child) const {
    return !ignoreInactiveItems || child.ActiveInHierarchy();
}

void SnapScrollView::CollectCounted(std::vector<Counted>& counted, bool sortByLeftEdge) const {
    counted.clear();
    for (const Ref<engine::Node>& child : content_->GetNode()->Children()) {
        if (!Counts(*child)) continue;
        // The left edge follows from the pivot: an anchored x of 150 with width 100 and pivot 0.5
        // gives 100.
        const Ref<RectTransform> rect = RectTransform::Of(child);
        counted.push_back({rect, rect->AnchoredPosition().x - rect->Size().x * rect->Pivot().x,
                           static_cast<int>(counted.size())});
    }
    // Children with the same left edge keep their order.
    if (sortByLeftEdge) {
        std::ranges::sort(counted, {},
                          [](const Counted& child) { return std::pair(child.left, child.order); });
    }
}

void SnapScrollView::SetupLayout() {
    contentPositions_.clear();
    if (!content_) return;
    const Ref<engine::Node> content = content_->GetNode();
    for (const Ref<engine::Node>& child : content->Children()) {
        // With both anchors at the top left, an anchored x counts from the content's left edge,
        // which the sums in CollectCounted rely on.
        RectTransform::Of(child)->SetAnchors({0, 1}, {0, 1});
    }
    const auto* row = engine::FindEnabled<engine::HorizontalLayoutGroup>(*content);
    // Freely placed children are sorted by left edge, so that position indexes run from left to
    // right. In a row the hierarchy order already does that.
    CollectCounted(counted_, row == nullptr);
    if (counted_.empty()) return;  // As with no children at all.

    float contentWidth = 0;
    float viewportWidth = 0;
    if (row != nullptr) {
        for (const Counted& child : counted_) contentWidth += child.rect->Size().x;
        const engine::Padding& padding = row->GetPadding();
        contentWidth +=
            row->Spacing() * static_cast<float>(counted_.size() - 1) + padding.left + padding.right;
        viewportWidth =
            std::min(WidthOf(content->Children().front()), WidthOf(content->Children().back()));
        float left = padding.left;
        // Left edges in a row are summed from padding, widths and spacing, replacing those read
        // from the children's present positions.
        for (Counted& child : counted_) {
            child.left = left;
            left += child.rect->Size().x + row->Spacing();
        }
    } else {
        contentWidth = counted_.back().left + counted_.back().rect->Size().x;
        // The narrower end item sets the viewport, so that centring an end item needs no scroll
        // beyond the range. If the first starts at 0 and is 120 wide, and the last is 100, the
        // viewport is 100 and the first is centred 10 units in.
        viewportWidth = std::min(counted_.front().rect->Size().x, counted_.back().rect->Size().x);
    }
    content_->SetSize(kHorizontal, contentWidth);
    GetRectTransform()->SetSize(kHorizontal, viewportWidth);
    totalScrollableWidth_ = contentWidth - viewportWidth;
    // Both widths and totalScrollableWidth_ must be set by now, because CentredPosition reads
    // them.
    for (const Counted& child : counted_) {
        contentPositions_.push_back(CentredPosition(child.left, child.rect->Size().x));
    }
}

// This really scrolls the view and leaves it there, so a caller that only wants the position must
// put the content back, as GoTo does.
Vector3 SnapScrollView::CentredPosition(float left, float width) {
    const float viewportWidth = GetRectTransform()->Size().x;
    // Three items of 100 with a spacing of 10 make a content of 320 and a scrollable width of 220.
    // The middle one starts at 110, which gives 110 / 220 = 0.5.
    const float position = totalScrollableWidth_ > kNoScroll
                               ? (left + (width - viewportWidth) * 0.5f) / totalScrollableWidth_
                               : 0;
    scrollRect_->SetNormalizedPosition(kHorizontal, position);
    return ContentPosition();
}

// ---- Positions

Vector3 SnapScrollView::ContentPosition() const {
    return content_->AnchoredPosition3D();
}

void SnapScrollView::PlaceContent(const Vector3& position) const {
    content_->SetAnchoredPosition3D(position);
}

bool SnapScrollView::Usable() const {
    return scrollRect_ && content_ && !contentPositions_.empty();
}

int SnapScrollView::NearestPosition(const Vector3& position) const {
    int nearest = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(contentPositions_.size()); ++i) {
        const float distance = glm::distance(position, contentPositions_[i]);
        if (nearest < 0 || distance < best) {  // The earlier one on equal distances.
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

int SnapScrollView::ClosestItemIndex() {
    return content_ ? NearestPosition(ContentPosition()) : -1;
}

int SnapScrollView::LerpTargetIndex() const {
    // The comparison is exact, so a target counts only while it equals an entry of the table.
    // After a new layout the old target may match none and give -1.
    const auto found = std::ranges::find(contentPositions_, lerpTarget_);
    return found == contentPositions_.end() ? -1
                                            : static_cast<int>(found - contentPositions_.begin());
}

// ---- Moves

void SnapScrollView::GoTo(const MoveInfo& info) {
    if (!Usable()) return;
    if (!Moving() && info.index != CurrentIndex()) MovementStarted();
    mLerpTime_ = info.duration;
    const int last = static_cast<int>(contentPositions_.size()) - 1;
    // With three positions, 5 becomes 2 and -1 becomes 0.
    const int index = std::clamp(info.index, 0, last);
    if (info.indexType == IndexType::PositionIndex || ContentIsHorizontalLayoutGroup()) {
        lerpTarget_ = contentPositions_[index];
    } else {
        // A child index counts in hierarchy order, which may differ from the table's left-to-right
        // order, so the child is looked up and measured anew.
        CollectCounted(counted_, false);
        // Children may have been removed or hidden since the table was built, leaving fewer than
        // it has entries.
        if (index >= static_cast<int>(counted_.size())) return;
        const Counted& child = counted_[index];
        const Vector3 was = ContentPosition();
        lerpTarget_ = CentredPosition(child.left, child.rect->Size().x);
        // Measuring scrolled the content; a glide has to start from where it was.
        PlaceContent(was);
    }
    OnTargetSet(index);
    if (info.jump) {
        // A jump raises neither ItemFoundToSnap nor ItemSnappedTo.
        PlaceContent(lerpTarget_);
        return;
    }
    // Leftover speed or an older routine would move the content at the same time as the new glide.
    StopMovement();
    StartGlide();
}

void SnapScrollView::StopMovement() {
    if (scrollRect_) scrollRect_->StopMovement();
    glide_.Stop();
    slide_.Stop();
}

void SnapScrollView::StartGlide() {
    glide_ = StartRoutine(Glide());
}

Routine SnapScrollView::Glide() {
    ItemFoundToSnap(LerpTargetIndex());
    mLerping_ = true;
    const Vector3 start = ContentPosition();
    float elapsed = 0;
    // A duration of 0 skips the loop and with it the division. With 0.5 s and frames of 0.25 s, t
    // is 0.5 and then 1.
    while (elapsed < mLerpTime_) {
        elapsed += engine::Time::Delta();
        const float t = std::clamp(elapsed / mLerpTime_, 0.0f, 1.0f);
        PlaceContent(start + (lerpTarget_ - start) * t);
        co_yield base::WaitForNextFrame{};
    }
    // A glide of no time arrives too.
    PlaceContent(lerpTarget_);
    // Listeners still see Lerping() as true here, whereas SnapAfterDrag clears its flag before it
    // raises the event.
    ItemSnappedTo(LerpTargetIndex());
    mLerping_ = false;
}

// ---- Drags

bool SnapScrollView::WantsDrag(const PointerEvent& event) const {
    return scrollRect_ && scrollRect_->WantsDrag(event);
}

void SnapScrollView::OnBeginDrag(PointerEvent&) {
    if (!Usable() || contentPositions_.size() < 2) return;
    const bool wasMoving = Moving();
    StopMovement();
    // A drag that catches a moving content continues that move, so the start is not announced
    // again.
    if (!wasMoving) MovementStarted();
}

void SnapScrollView::OnEndDrag(PointerEvent&) {
    if (!Usable() || contentPositions_.size() < 2) return;
    slide_.Stop();
    slide_ = StartRoutine(SnapAfterDrag());
}

void SnapScrollView::ChooseSnapTarget() {
    // The table must not be empty, or the index would be -1; OnEndDrag checks this before it
    // starts the routine.
    lerpTarget_ = contentPositions_[NearestPosition(ContentPosition())];
    ItemFoundToSnap(LerpTargetIndex());
}

Routine SnapScrollView::SnapAfterDrag() {
    mSliding_ = true;
    // Inertia carries the content on first, so a fast swipe can pass several items before the
    // target is chosen.
    while (std::abs(scrollRect_->velocity.x) > static_cast<float>(snappingVelocityThreshold)) {
        co_yield base::WaitForNextFrame{};
    }
    ChooseSnapTarget();
    while (glm::distance(ContentPosition(), lerpTarget_) > kSnapDone) {
        // A frame of 0.02 s covers 0.15 of the way, so 100 units left become 85. The cap at 1
        // keeps a long frame from overshooting.
        const float share = std::min(1.0f, std::max(0.0f, engine::Time::Delta() * kSnapRate));
        const Vector3 now = ContentPosition();
        PlaceContent(now + (lerpTarget_ - now) * share);
        co_yield base::WaitForNextFrame{};
    }
    mSliding_ = false;
    scrollRect_->velocity = {};
    // The steps shrink with the distance and the loop ends within kSnapDone, so the last bit is
    // set exactly.
    PlaceContent(lerpTarget_);
    ItemSnappedTo(LerpTargetIndex());
}

// ---- Each frame

void SnapScrollView::Update() {
    if (Usable()) CheckCurrentItem();
}

void SnapScrollView::CheckCurrentItem() {
    const int nearest = ClosestItemIndex();
    if (nearest == closestItem_) return;
    CurrentItemChanged(nearest);
    ShowPage(nearest);
    closestItem_ = nearest;
}

void SnapScrollView::ShowPage(int index) const {
    if (!pagination) return;
    int i = 0;
    for (const Ref<engine::Node>& dot : pagination->Children()) {
        if (const auto toggle = dot->GetComponent<engine::Toggle>()) toggle->SetIsOn(i == index);
        // Children without a toggle count too, so a dot's place among all the children must match
        // its item's index.
        ++i;
    }
}

// ---- The nearest item

void NearestItemSnap::Wake() {
    if (nextButton) nextButton->onClick += {this, &NearestItemSnap::NextItem};
    if (prevButton) prevButton->onClick += {this, &NearestItemSnap::PreviousItem};
    SnapScrollView::Wake();
}

void NearestItemSnap::NextItem() {
    Step(1);
}
void NearestItemSnap::PreviousItem() {
    Step(-1);
}

void NearestItemSnap::Step(int by) {
    if (!Usable()) return;
    // During a slide the target may still be that of an earlier move, so the nearest item counts.
    // During a glide the target counts, so quick presses add up: a second press on the way from 0
    // to 1 leads to 2.
    const int current = Sliding() ? ClosestItemIndex() : LerpTargetIndex();
    GoTo({.indexType = IndexType::PositionIndex,
          .index = current + by,
          .jump = jumpToItem,
          .duration = lerpTime});
}

void NearestItemSnap::UpdateLayoutAndMoveTo(const MoveInfo& info) {
    // The table must be rebuilt first, since GoTo clamps and looks up the index in it.
    UpdateLayout();
    GoTo(info);
}

// ---- The fixed distance

void FixedDistanceSnap::ChooseSnapTarget() {
    const float p = contentPositions_[std::clamp(currentItem_, 0,
                                                 static_cast<int>(contentPositions_.size()) - 1)]
                        .x;
    const float x = ContentPosition().x;
    // Measured from the current item, not the nearest, so even a long swipe moves one item. With
    // items at 0, -110 and -220, a threshold of 20 and item 1 current, x = -135 leads to item 2,
    // -100 back to 1 and -60 to item 0.
    if (std::abs(p - x) > m_DistanceThreshold) {
        // Content pushed left brings later items into view.
        if (p >= x) {
            if (currentItem_ + 1 < static_cast<int>(contentPositions_.size())) {
                lerpTargetIndex_ = currentItem_ + 1;
            }
        } else if (currentItem_ > 0) {
            lerpTargetIndex_ = currentItem_ - 1;
        }
    } else {
        lerpTargetIndex_ = currentItem_;
    }
    lerpTarget_ = contentPositions_[lerpTargetIndex_];
    ItemFoundToSnap(lerpTargetIndex_);
}

void FixedDistanceSnap::CheckCurrentItem() {
    // The chosen target is compared, not the content's place, so items passed during a drag raise
    // nothing and the change is told before the content arrives.
    if (lerpTargetIndex_ == currentItem_) return;
    CurrentItemChanged(lerpTargetIndex_);
    ShowPage(lerpTargetIndex_);
    currentItem_ = lerpTargetIndex_;
}

}  // namespace diorama

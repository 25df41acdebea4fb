/*
 * Snaps a horizontal row of tabs into place after a drag. OnEndDrag only raises a flag; LateUpdate
 * waits for the velocity to drop, clears the flag and has SnapToNearest measure the tabs with
 * DistanceTo, slide the row with SlideBy and report the tab's index. AdsorptiveToCenter can make
 * the same slide for a chosen tab, without a report.
 */
#include "widgets/lists/adsorptive_scroll_rect.h"

#include "engine/canvas/canvas_tweens.h"
#include "kit/rect_transform_extension.h"

namespace diorama {
namespace {

constexpr float kChildSize = 64;
constexpr float kSlideSeconds = 0.05f;

/// Signed, so a fling to the left snaps at once and one to the right coasts first.
constexpr float kSnapVelocity = 3;

}  // namespace

REGISTER_TYPE(AdsorptiveScrollRect);

AdsorptiveScrollRect::AdsorptiveScrollRect() {
    horizontal = true;
    vertical = false;
}

void AdsorptiveScrollRect::RefreshState(int count) {
    // Gaps lie only between tabs, hence `count - 1`. Five tabs with a spacing of 10 and no padding
    // need 320 + 40 = 360, so a width of 300 scrolls and one of 400 does not.
    const float width =
        kChildSize * count + Row()->Spacing() * (count - 1) + Row()->GetPadding().Total().x;
    horizontal = width > GetRectTransform()->Size().x;
}

void AdsorptiveScrollRect::ResetRectTransform() {
    RectTransformExtension::AnchorPosX(Row()->GetRectTransform(), 0);
}

void AdsorptiveScrollRect::AdsorptiveToCenter(int index) {
    const float distance = DistanceTo(Row()->GetNode()->Child(index));
    const Rect row = Row()->GetRectTransform()->GetRect();
    if (distance >= 0 || row.width > GetRectTransform()->Size().x + row.x) SlideBy(distance);
}

void AdsorptiveScrollRect::OnEndDrag(engine::PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    isCheckAdsorptive_ = true;
}

void AdsorptiveScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    if (!isCheckAdsorptive_ || velocity.x > kSnapVelocity) return;
    // Cleared first, so one drag leads to one snap.
    isCheckAdsorptive_ = false;
    SnapToNearest();
}

// Found on first use, since an owner may size a row that has never been shown.
Ref<engine::HorizontalLayoutGroup> AdsorptiveScrollRect::Row() {
    if (!row_) {
        row_ = GetNode()->GetComponentInChildren<engine::HorizontalLayoutGroup>(
            engine::Inactive::Include);
    }
    return row_;
}

// A tab at local x 100 gives -100, a move to the left; with an active offset object 40 wide it
// gives -120.
float AdsorptiveScrollRect::DistanceTo(const Ref<engine::Node>& tab) const {
    const bool shifted = offsetRt_ && offsetRt_->GetNode()->ActiveSelf();
    const float offset = shifted ? offsetRt_->Size().x / 2 : 0;
    return -offset - GetNode()->InverseTransformPoint(tab->Position()).x;
}

void AdsorptiveScrollRect::SlideBy(float distance) {
    const Ref<engine::RectTransform> row = Row()->GetRectTransform();
    // Bounds the slide: a row of 500 in a width of 300 may stand from -200 to 0, so -150 with a
    // distance of -100 ends at -200.
    const float range = std::abs(row->Size().x - GetRectTransform()->Size().x);
    const float target = Clamp(row->AnchoredPosition().x + distance, -range, 0.0f);
    engine::TweenAnchoredPosition(row, engine::kHorizontal, target, kSlideSeconds);
}

void AdsorptiveScrollRect::SnapToNearest() {
    const auto tabs = Row()->GetNode()->Children();
    const auto nearest = std::ranges::min_element(
        tabs, {}, [&](const Ref<engine::Node>& tab) { return std::abs(DistanceTo(tab)); });
    if (nearest == tabs.end()) return;
    SlideBy(DistanceTo(*nearest));
    // Told as the slide starts, not when it ends.
    if (onAdsorptiveTarget) onAdsorptiveTarget(static_cast<int>(nearest - tabs.begin()));
}

}  // namespace diorama

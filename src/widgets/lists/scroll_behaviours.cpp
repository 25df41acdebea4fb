/*
 * Centres a scroll view's children after a drag, and asks for a drawer to be closed on a long pull
 * downward. InitList has to run first: it finds the scroll view, and Measure fills childrenPos_,
 * the table that SkipIndex and NearestChild work from. While a drag lasts, this code changes only
 * the scales; at its end it tweens the content to the nearest entry. The table is filled only by
 * InitList, so that must run again when children change.
 */
#include "widgets/lists/scroll_behaviours.h"

#include "engine/canvas/layout.h"
#include "engine/tween/node_tweens.h"

namespace diorama {

using engine::PointerEvent;

REGISTER_TYPE(ListChildAutoCenter);
REGISTER_TYPE(CustomScrollRectDrawer);

void ListChildAutoCenter::InitList(int index, Action<int> callback) {
    childrenPos_.clear();
    scrollView_ = GetComponent<engine::ScrollRect>();
    if (!scrollView_) return;
    scrollView_->movement = engine::ScrollMovement::Unrestricted;
    Measure();
    dragEndCallback_ = std::move(callback);
    if (!childrenPos_.empty()) SkipIndex(index);
}

void ListChildAutoCenter::SkipIndex(int index) {
    const engine::Axis axis = Dir == ScrollDir::Horizontal ? engine::Axis::X : engine::Axis::Y;
    // At throws on a bad index before the tween starts, so position and scales both stay as they
    // were.
    engine::TweenLocalMove(Content(), axis, At(childrenPos_, index), ToCenterTime);
    Rescale(index);
}

bool ListChildAutoCenter::WantsDrag(const PointerEvent& event) const {
    return scrollView_ && scrollView_->WantsDrag(event);
}

void ListChildAutoCenter::OnBeginDrag(PointerEvent&) {
    // A tween still running would move the content against the finger.
    if (scrollView_) engine::Tween::KillTarget(Content());
}

void ListChildAutoCenter::OnDrag(PointerEvent&) {
    if (scrollView_) Rescale(NearestChild());
}

void ListChildAutoCenter::OnEndDrag(PointerEvent&) {
    if (!scrollView_) return;
    scrollView_->StopMovement();
    const int nearest = NearestChild();
    if (nearest >= 0) SkipIndex(nearest);
    if (dragEndCallback_) dragEndCallback_(nearest);
}

engine::RectAxis ListChildAutoCenter::GetAxis() const {
    return Dir == ScrollDir::Horizontal ? engine::kHorizontal : engine::kVertical;
}

void ListChildAutoCenter::Measure() {
    const engine::RectAxis axis = GetAxis();
    const auto grid = Content()->GetComponent<engine::GridLayoutGroup>();
    Ref<engine::LineLayoutGroup> line = Content()->GetComponent<engine::HorizontalLayoutGroup>();
    if (axis == engine::kVertical) line = Content()->GetComponent<engine::VerticalLayoutGroup>();
    if (!grid && !line) return;

    // Later children come into view as the content moves left, or up.
    const float sign = axis == engine::kHorizontal ? -1 : 1;
    float start = -GetRectTransform()->Size()[axis] / 2;
    for (const Ref<engine::Node>& child : Content()->Children()) {
        const Vector2 size =
            line ? engine::RectTransform::Of(child)->SizeDelta() : grid->CellSize();
        // With a view 300 wide, children of 100 and a spacing of 10, start runs -150, -40, 70,
        // which gives 100, -10 and -120. Vertically the signs flip.
        childrenPos_.push_back(sign * (start + size[axis] / 2));
        start += size[axis] + (line ? line->Spacing() : grid->Spacing()[axis]);
    }
}

int ListChildAutoCenter::NearestChild() const {
    const float now = Content()->LocalPosition()[GetAxis()];
    const auto nearest = std::ranges::min_element(
        childrenPos_, {}, [now](float position) { return std::abs(position - now); });
    // On an empty table `nearest` is the end iterator, so it must not be used as an index.
    return childrenPos_.empty() ? -1 : static_cast<int>(nearest - childrenPos_.begin());
}

void ListChildAutoCenter::Rescale(int centred) const {
    if (CenterScale == 1 && UnCenterScale == 1) return;
    int index = 0;
    for (const Ref<engine::Node>& child : Content()->Children()) {
        // A `centred` of -1 matches no child, so all get UnCenterScale.
        child->SetLocalScale(Vector3(index++ == centred ? CenterScale : UnCenterScale));
    }
}

void CustomScrollRectDrawer::OnBeginDrag(PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    startPos_ = event.position;
}

void CustomScrollRectDrawer::OnEndDrag(PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    // A pull from y 500 to 250 is 250, above the default 200, and closes; exactly 200 does not.
    if (startPos_.y - event.position.y > DragDistance && OnDrawerClose) OnDrawerClose();
}

}  // namespace diorama

/*
 * Content is scrolled by changing its anchored position, with the distances from MeasureHidden
 * deciding how far it may go. A drag places it directly from the finger, while LateUpdate turns
 * the movement into a velocity that Coast uses up after release. LateUpdate also compares
 * positions once a frame, so moves by finger, scrollbar or coasting lead to a single event. The
 * scrollbar is both driven from here and listened to, which drivingScrollbar_ keeps apart.
 */
#include "engine/canvas/scroll_rect.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"
#include "engine/platform/clock.h"

namespace engine {

REGISTER_TYPE(ScrollRect);

namespace {

/// Lengths below this are rounding error.
constexpr float kTolerance = 0.05f;

/// Below this speed, coasting ends.
constexpr float kRestSpeed = 6;

/// A touch on content that moves faster than this only stops it.
constexpr float kCatchSpeed = 150;

/// How soon, in seconds, the velocity of a drag forgets earlier frames.
constexpr float kVelocityMemory = 0.04f;

constexpr float kSmallestHandle = 0.08f;

/// How far content follows a finger that pulls it beyond its end: ever less, up to `view`.
float Rubber(float pull, float view) {
    // In a view of 400, a pull of 100 gives 55 / 1.1375, about 48, and a pull of 1000 only about
    // 232.
    constexpr float kStiffness = 0.55f;
    return view > 0 ? pull * kStiffness / (std::abs(pull) * kStiffness / view + 1) : 0;
}

/// One step of a critically damped spring: gives the move toward a target `distance` away.
float Spring(float distance, float& velocity, float settleSeconds, float seconds) {
    // The lower bound keeps a settling time of zero from dividing by zero.
    const float rate = 2 / std::max(settleSeconds, 0.001f);
    const float decay = std::exp(-rate * seconds);
    // The exact solution for the whole step is used, so a long frame does not make the spring
    // unstable. The push must be taken from the old velocity before that is overwritten.
    const float push = (velocity - rate * distance) * seconds;
    velocity = (velocity - rate * push) * decay;
    return distance + (push - distance) * decay;
}

}  // namespace

Ref<RectTransform> ScrollRect::Content() const {
    if (content_) return content_;
    return GetNode()->ChildCount() > 0 ? RectTransform::Of(GetNode()->Child(0)) : nullptr;
}

Rect ScrollRect::Viewport() const {
    return RectTransform::Of(Content()->GetNode()->Parent())->GetRect();
}

ScrollRect::Hidden ScrollRect::MeasureHidden() {
    const Rect view = Viewport();
    const Rect rect = Content()->GetRect();
    const Ref<Node> node = Content()->GetNode();
    // The bounds are in the space of the content's parent, like the viewport's rectangle, and take
    // in the content's scale but not its rotation.
    const Rect bounds =
        BoundsOf(rect, ComposeMatrix(node->LocalPosition(), Quaternion(), node->LocalScale()));
    Hidden hidden = Unbuilt();

    // Content smaller than the viewport counts as filling it, and rests at its pivot.
    const Vector2 lack = glm::max(view.Size() - bounds.Size() - hidden.low - hidden.high, 0.0f);
    // Content 300 high in a view of 400 lacks 100. With its pivot at the top and its top edge on
    // the view's, low is -100 + 100 = 0 and high is 0, so it is at rest.
    const Vector2 pivot = Content()->Pivot();
    hidden.low += view.Min() - bounds.Min() + lack * pivot;
    hidden.high += bounds.Max() - view.Max() + lack * (1.0f - pivot);
    for (float* length : {&hidden.low.x, &hidden.low.y, &hidden.high.x, &hidden.high.y}) {
        if (std::abs(*length) < kTolerance) *length = 0;
    }
    return hidden;
}

Vector2 ScrollRect::Overshoot(const Vector2& shift) {
    if (movement == ScrollMovement::Unrestricted) return {};
    const Hidden hidden = MeasureHidden();
    // Moving by a positive shift uses up low and adds to high. With low 10, high 200 and a shift
    // of 30, low falls to -20, so the answer is -20 and the net move is 10.
    const Vector2 back = glm::min(hidden.low - shift, 0.0f) - glm::min(hidden.high + shift, 0.0f);
    return back * Vector2(horizontal, vertical);
}

Vector2 ScrollRect::NormalizedPosition() {
    if (!Content()) return {};
    Hidden hidden = MeasureHidden();
    if (CountsFromTop()) std::swap(hidden.low.y, hidden.high.y);
    const auto share = [&](RectAxis axis) -> float {
        const float range = hidden.low[axis] + hidden.high[axis];
        // Without a range there is nothing to divide by, so the share is 1 if anything is hidden
        // on the low side, else 0.
        return range > kTolerance ? hidden.low[axis] / range : hidden.low[axis] > 0;
    };
    return {share(kHorizontal), share(kVertical)};
}

void ScrollRect::SetNormalizedPosition(RectAxis axis, float position) {
    if (!Content()) return;
    if (axis == kVertical && CountsFromTop()) position = 1 - position;
    const Hidden hidden = MeasureHidden();
    Vector2 shift;
    // With 300 hidden below and 100 above, position 0.25 needs a shift of 300 - 100 = 200, which
    // leaves 100 of 400 below.
    shift[axis] = hidden.low[axis] - position * (hidden.low + hidden.high)[axis];
    velocity[axis] = 0;
    MoveBy(shift);
}

void ScrollRect::OnPotentialDrag(PointerEvent& event) {
    // The speed has to be read before StopMovement clears it.
    if (glm::length(velocity) > kCatchSpeed) event.eligibleForClick = false;
    StopMovement();
}

bool ScrollRect::WantsDrag(const PointerEvent& event) const {
    const Vector2 travel = glm::abs(event.position - event.pressPosition);
    return Scrolls(travel.x > travel.y ? kHorizontal : kVertical);
}

std::optional<Vector2> ScrollRect::FingerOf(const PointerEvent& event) const {
    if (!Content()) return std::nullopt;
    return Canvas::ScreenToLocal(Content()->GetNode()->Parent(), event.position);
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    // From the frame before, so that even a flick of one frame moves the content.
    const auto finger = FingerOf({.position = event.position - event.delta});
    dragging_ = finger && CanvasGroup::AllowsInteraction(GetNode());
    // Holding an offset from the finger, not summing its deltas, lets OnDrag recompute the target
    // afresh, so resistance at the ends does not accumulate.
    if (dragging_) grip_ = Content()->AnchoredPosition() - *finger;
}

void ScrollRect::OnDrag(PointerEvent& event) {
    const auto finger = FingerOf(event);
    if (!dragging_ || !finger) return;
    Vector2 shift =
        (*finger + grip_ - Content()->AnchoredPosition()) * Vector2(horizontal, vertical);
    const Vector2 back = Overshoot(shift);
    // This stops the content at its end; the elastic case then gives part of the pull back. A
    // finger 100 beyond the end of a view of 400 leaves the content about 48 beyond it.
    shift += back;
    if (movement == ScrollMovement::Elastic) {
        shift -= Vector2(Rubber(back.x, Viewport().width), Rubber(back.y, Viewport().height));
    }
    MoveBy(shift);
}

void ScrollRect::OnEndDrag(PointerEvent&) {
    // The velocity is kept, and LateUpdate passes it to Coast from here on.
    dragging_ = false;
}

void ScrollRect::Wake() {
    // Otherwise the first LateUpdate would see the starting position as a move.
    if (Content()) lastPosition_ = Content()->AnchoredPosition();
    if (!scrollbar_) return;
    scrollbar_->SetDirection(!vertical         ? SlideDirection::LeftToRight
                             : CountsFromTop() ? SlideDirection::TopToBottom
                                               : SlideDirection::BottomToTop);
    scrollbar_->onValueChanged += {this, &ScrollRect::OnScrollbarMoved};
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::LateUpdate() {
    const Ref<RectTransform> content = Content();
    const float seconds = Time::UnscaledDelta();
    if (!content || seconds <= 0) return;

    // The ends are those of this frame's content, not of the last.
    if (content->IsLayoutDirty()) RebuildLayout(*content);
    if (dragging_) {
        // A frame of 0.016 seconds keeps exp(-0.4), about 0.67, of the old velocity, which smooths
        // out uneven touch input.
        const Vector2 speed = (content->AnchoredPosition() - lastPosition_) / seconds;
        velocity =
            inertia ? Lerp(speed, velocity, std::exp(-seconds / kVelocityMemory)) : Vector2();
    } else {
        Coast(seconds);
    }

    const Vector2 position = content->AnchoredPosition();
    const bool moved = std::exchange(lastPosition_, position) != position;
    UpdateScrollbar();
    if (moved) onValueChanged(NormalizedPosition());
}

void ScrollRect::Coast(float seconds) {
    const Vector2 back = Overshoot();
    Vector2 shift;
    for (const RectAxis axis : {kHorizontal, kVertical}) {
        float& speed = velocity[axis];
        if (back[axis] != 0 && movement == ScrollMovement::Elastic) {
            shift[axis] = Spring(back[axis], speed, elasticity, seconds);
            // The spring only approaches its target, so once it is slow and less than one unit
            // away the rest is covered in one go.
            if (std::abs(speed) >= kRestSpeed || std::abs(back[axis] - shift[axis]) >= 1) continue;
            shift[axis] = back[axis];
            speed = 0;
        } else {
            // The power makes the slowdown independent of the frame rate: two half steps leave the
            // same speed as a whole one.
            speed *= std::pow(decelerationRate, seconds);
            if (std::abs(speed) < kRestSpeed || !inertia || !Scrolls(axis)) speed = 0;
            shift[axis] = speed * seconds;
        }
    }
    if (movement == ScrollMovement::Clamped) {
        // The step is cut at the end, and only the axis that hit it loses its velocity.
        const Vector2 excess = Overshoot(shift);
        shift += excess;
        velocity *= Vector2(excess.x == 0, excess.y == 0);
    }
    MoveBy(shift);
}

void ScrollRect::MoveBy(const Vector2& shift) {
    Content()->SetAnchoredPosition(Content()->AnchoredPosition() + shift);
    OnScrolled();
}

void ScrollRect::ShiftContent(const Vector2& shift) {
    Content()->SetAnchoredPosition(Content()->AnchoredPosition() + shift);
    // Moving grip_ along keeps the next OnDrag from pulling the content back, and moving
    // lastPosition_ hides the shift from the velocity and the event.
    grip_ += shift;
    lastPosition_ += shift;
}

void ScrollRect::UpdateScrollbar() {
    if (!scrollbar_) return;
    const RectAxis axis = MainAxis();
    const Hidden hidden = MeasureHidden();
    const float view = Viewport().Size()[axis];
    // Overshoot shrinks the handle: with a view of 400 and a whole of 1000 it is 0.4, and 0.3
    // while 100 beyond the end.
    const float shown = view - std::abs(Overshoot()[axis]);
    const float whole = std::max(view + hidden.low[axis] + hidden.high[axis], 1.0f);
    // SetValue may raise the event that OnScrollbarMoved listens to. Unless ignored, that would
    // move the content again and clear its velocity.
    drivingScrollbar_ = true;
    const Connection done([this] { drivingScrollbar_ = false; });
    scrollbar_->SetSize(std::max(shown / whole, kSmallestHandle));
    scrollbar_->SetValue(NormalizedPosition()[axis]);
}

void ScrollRect::OnScrollbarMoved(float value) {
    if (!drivingScrollbar_) SetNormalizedPosition(MainAxis(), value);
}

}  // namespace engine

/*
 * A touch becomes a share of the way along the handle's parent, which the derived class turns into
 * a value through its own Follow. SetValue then constrains it, places the parts by their anchors
 * and notifies if the stored value changed. Direction is handled only in the pointer's Follow and
 * in Span, so derived classes work with shares that grow with the value.
 */
#include "engine/canvas/slider.h"

#include "engine/canvas/canvas.h"

namespace engine {

REGISTER_TYPE(Slider);
REGISTER_TYPE(Scrollbar);

void HandleControl::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged(value_);
}

void HandleControl::SetValueWithoutNotify(float value) {
    // NaN leaves the old value standing, but the parts are still placed.
    if (!std::isnan(value)) value_ = Constrain(value);
    PlaceParts();
}

void HandleControl::SetDirection(SlideDirection direction) {
    direction_ = direction;
    PlaceParts();
}

void HandleControl::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    Follow(event, true);
}

void HandleControl::OnDrag(PointerEvent& event) {
    Follow(event, false);
}

void HandleControl::Follow(const PointerEvent& event, bool justPressed) {
    if (!IsInteractable()) return;
    const Ref<Node> way = handle_ ? handle_->GetNode()->Parent() : GetNode();
    const auto point = Canvas::ScreenToLocal(way, event.position);
    if (!point) return;
    const Rect rect = RectTransform::Of(way)->GetRect();
    const RectAxis axis = GetAxis();
    const float share = InverseLerp(rect.Min()[axis], rect.Max()[axis], (*point)[axis]);
    Follow(IsReversed() ? 1 - share : share, justPressed);
}

void HandleControl::Span(const Ref<RectTransform>& part, float from, float to) const {
    if (!part) return;
    Vector2 min = part->AnchorMin();
    Vector2 max = part->AnchorMax();
    // Reversing swaps the ends as well: a part from 0 to 0.3 is anchored from 0.7 to 1.
    min[GetAxis()] = IsReversed() ? 1 - to : from;
    max[GetAxis()] = IsReversed() ? 1 - from : to;
    part->SetAnchors(min, max);
}

RectAxis HandleControl::GetAxis() const {
    // This relies on both horizontal directions coming first in the enum.
    return direction_ < SlideDirection::BottomToTop ? kHorizontal : kVertical;
}

bool HandleControl::IsReversed() const {
    return direction_ == SlideDirection::RightToLeft || direction_ == SlideDirection::TopToBottom;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(Value());
}

float Slider::Constrain(float value) const {
    // Rounding comes before clamping so that the limits hold even if they are fractions: with a
    // maximum of 2.5, 2.6 rounds to 3 and ends as 2.5.
    return Clamp(wholeNumbers_ ? std::nearbyint(value) : value, min_, max_);
}

void Slider::PlaceParts() {
    Span(fill_, 0, NormalizedValue());
    Span(Handle(), NormalizedValue(), NormalizedValue());
}

void Scrollbar::SetSize(float size) {
    size_ = Clamp01(size);
    PlaceParts();
}

void Scrollbar::PlaceParts() {
    Span(Handle(), HandleStart(), HandleStart() + size_);
}

void Scrollbar::Follow(float share, bool justPressed) {
    if (justPressed) {
        // A press on the handle keeps its point under the finger, and one elsewhere centres the
        // handle there. With size 0.2 and value 0.5 the handle starts at 0.4, so a press at 0.5
        // grips at 0.1 and gives (0.5 - 0.1) / 0.8 = 0.5, without a jump.
        const float along = share - HandleStart();
        grip_ = along >= 0 && along <= size_ ? along : size_ / 2;
    }
    if (size_ < 1) SetValue(Clamp01((share - grip_) / (1 - size_)));
}

}  // namespace engine

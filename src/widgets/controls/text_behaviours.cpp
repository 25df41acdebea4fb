/*
 * Adjusts text boxes each frame: one behaviour scrolls text that is too wide, the other caps a
 * box's width.
 */
#include "widgets/controls/text_behaviours.h"

#include "engine/canvas/layout.h"
#include "engine/platform/clock.h"
#include "kit/rect_transform_extension.h"

namespace diorama {

REGISTER_TYPE(TextLoopScroll);
REGISTER_TYPE(AutoFixMaxWidth);

void TextLoopScroll::Update() {
    if (!text_) text_ = GetComponent<engine::Text>();
    const Ref<engine::RectTransform> rect = GetRectTransform();
    const float width = text_->PreferredWidth();
    const float travel =
        width > rect->Size().x ? std::fmod(travel_ + engine::Time::Delta() * speed, width) : 0;
    // Moves by the change in travel, which keeps the box's original offset. With width 300, going
    // from 299 to 1 is a step of -298, a jump back to the right; text that now fits returns to its
    // start.
    const float step = travel - std::exchange(travel_, travel);
    RectTransformExtension::AnchorPosX(rect, rect->AnchoredPosition().x - step);
}

void AutoFixMaxWidth::LateUpdate() {
    const auto rect = rectTransform_ ? rectTransform_.Lock() : GetRectTransform();
    // Strict, so a box held at exactly the maximum no longer fits its text.
    const bool grows = rect->Size().x < textSizeMaxWidth;
    if (!grows) RectTransformExtension::SetSizeWidth(rect, textSizeMaxWidth);
    const auto fitter = rect->GetNode()->GetOrAddComponent<engine::ContentSizeFitter>();
    fitter->SetFits(engine::kHorizontal, grows);
}

}  // namespace diorama

/*
 * Keeps a text that is edited at its end and shows it through a label, a placeholder and a caret.
 * Keys come in through Enter, and changes of text pass through SetTextWithoutNotify, which applies
 * the limit and refreshes the display. Focus follows the event system's selection: OnSelect starts
 * an edit, and OnDeselect ends it and raises onEndEdit.
 */
#include "engine/canvas/input_field.h"

#include "engine/canvas/event_system.h"
#include "engine/platform/clock.h"

namespace engine {

REGISTER_TYPE(InputField);

namespace {

constexpr float kBlinkSeconds = 1;

/// The first `count` characters.
std::string_view Prefix(std::string_view text, std::size_t count) {
    // The elements point into `text`, so the distance to the first one left out is the length in
    // bytes, and no character is split.
    const auto elements = TextElements(text);
    return count < elements.size() ? text.substr(0, elements[count].data() - text.data()) : text;
}

}  // namespace

Ref<InputField> InputField::Focused() {
    const Ref<EventSystem> events = EventSystem::Current();
    const Ref<Node> selected = events ? events->Selected() : nullptr;
    const Ref<InputField> field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->focused_ && field->IsInteractable() ? field : nullptr;
}

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after the cut to the limit, so a key typed into a full field raises no event.
    if (text_ != before) onValueChanged(std::string(text_));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = characterLimit_ > 0 ? Prefix(text, characterLimit_) : text;
    Show();
}

void InputField::Enter(std::string_view keys) {
    // A handler of onValueChanged may drop the last other reference to this field, which is still
    // used after SetText.
    const Ref pin(this);
    std::string text = text_;
    bool ends = false;
    while (!keys.empty() && !ends) {
        const char32_t key = PopCodePoint(keys);
        // In a field of one line, "ab\b\nc" leaves "a": the line break ends the loop and what
        // follows it is dropped.
        ends = key == '\n' && !multiline_;
        if (key == '\b' && !text.empty())
            text.resize(text.size() - TextElements(text).back().size());
        if (key >= ' ' || (key == '\n' && multiline_)) AppendUtf8(text, key);
    }
    SetText(text);
    // Asked after SetText, whose handlers may already have moved the focus. A match also means
    // that there is a current event system.
    if (ends && Focused() == this) EventSystem::Current()->SetSelected(nullptr);
}

void InputField::OnSelect() {
    focused_ = IsInteractable();
    Show();
}

void InputField::OnDeselect() {
    // A field that was selected while not interactable never began an edit, so it reports no end.
    if (!std::exchange(focused_, false)) return;
    Show();
    onEndEdit(std::string(text_));
}

void InputField::LateUpdate() {
    if (!focused_ || !caret_) return;
    // The phase counts from the last Show, so the caret is visible for the first half second after
    // each edit.
    caret_->SetActive(Repeat(Time::RealSinceStart() - editedAt_, kBlinkSeconds) <
                      kBlinkSeconds / 2);
}

void InputField::OnDestroy() {
    onValueChanged.Clear();
    onEndEdit.Clear();
}

void InputField::Show() {
    editedAt_ = Time::RealSinceStart();
    if (placeholder_) placeholder_->SetActive(text_.empty());
    if (caret_) caret_->SetActive(focused_);
    if (!label_) return;

    // While it is edited, a text too long for the field shows its end.
    label_->SetRichText(false);
    label_->SetText(text_);
    const Vector2 room = label_->GetRectTransform()->Size();
    if (multiline_) {
        const bool overflows = label_->PreferredHeight() > room.y;
        label_->SetAlignment(overflows ? Alignment::BottomLeft : Alignment::TopLeft);
    } else {
        const bool overflows = focused_ && label_->PreferredWidth() > room.x;
        label_->SetAlignment(overflows ? Alignment::Right : Alignment::Left);
    }
    // Comes last, since the end of the text is wanted as the label now holds and aligns it.
    if (caret_ && focused_) caret_->SetLocalPosition({label_->EndOfText(), 0});
}

}  // namespace engine

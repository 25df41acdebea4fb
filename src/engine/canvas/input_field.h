#pragma once

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"

namespace engine {

/// A text that can be edited at its end. A tap gives it the focus, and a tap elsewhere takes it.
class InputField : public Selectable {
public:
    InputField() { pressedTint = Color::White(); }

    /// The field that has the focus, if any.
    static Ref<InputField> Focused();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }

    /// Cuts it to the character limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// Takes keys, as UTF-8. "\b" erases a character; "\n" ends the edit, unless the field has
    /// several lines.
    void Enter(std::string_view keys);

    void OnSelect() override;
    void OnDeselect() override;

    FIELDS((Selectable), text_, characterLimit_, multiline_, label_, placeholder_, caret_)

private:
    void Wake() override { Show(); }
    void LateUpdate() override;
    void OnDestroy() override;
    void Show();

    std::string text_;
    int characterLimit_ = 0;  // In characters as a reader sees them; 0 for none.
    bool multiline_ = false;
    Weak<Text> label_;
    Weak<Node> placeholder_;
    Weak<Node> caret_;  // A child of the label.
    bool focused_ = false;
    float editedAt_ = 0;
};

}  // namespace engine

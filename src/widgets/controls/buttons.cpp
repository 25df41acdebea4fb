/*
 * Turns raw pointer events into the button events that callers want. ExtendButton judges a press
 * as it goes down and applies that verdict to the click that follows. CustomButton subscribes to
 * the EventTriggerListener of its own node in Start, times presses and gaps in Update, and settles
 * on release which actions run.
 */
#include "widgets/controls/buttons.h"

#include "engine/platform/clock.h"

namespace diorama {

using engine::Node;

REGISTER_TYPE(ExtendButton);
REGISTER_TYPE(EventTriggerListener);
REGISTER_TYPE(CustomButton);

void ExtendButton::OnPointerDown(engine::PointerEvent& event) {
    Button::OnPointerDown(event);
    const float now = engine::Time::Now();
    // A refused press leaves preTime_ alone: after one accepted at 10.0, one at 10.3 fails and one
    // at 10.5 passes.
    validClick_ = now - preTime_ >= ForbidTime;
    if (validClick_) preTime_ = now;
}

void ExtendButton::OnPointerClick(engine::PointerEvent& event) {
    if (validClick_) Button::OnPointerClick(event);
}

Ref<EventTriggerListener> EventTriggerListener::Get(const Ref<Node>& node) {
    return node->GetOrAddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnDestroy() {
    for (VoidDelegate* each :
         {&onClick, &onDown, &onEnter, &onExit, &onUp, &onSelect, &onUpdateSelect}) {
        each->Clear();
    }
    onDrag.Clear();
}

void CustomButton::Start() {
    const auto listener = EventTriggerListener::Get(GetNode());
    listener->onDown += {this, &CustomButton::Press};
    listener->onUp += {this, &CustomButton::Lift};
    listener->onEnter += {this, [this](const Ref<Node>& node) {
                              if (onPointEnter) onPointEnter(node);
                          }};
    listener->onExit += {this, [this](const Ref<Node>& node) {
                             if (onPointExit) onPointExit(node);
                         }};
}

void CustomButton::Update() {
    const float seconds = engine::Time::Delta();
    if (isPress_) pressInterval_ += seconds;
    if (!doubleClickInterval_) return;
    *doubleClickInterval_ += seconds;
    if (*doubleClickInterval_ > doubleClickCd) doubleClickInterval_.reset();
}

void CustomButton::Press(const Ref<Node>& node) {
    isPress_ = true;
    if (onClickDown) onClickDown(node);
}

void CustomButton::Lift(const Ref<Node>& node) {
    if (onClickUp) onClickUp(node);
    // Cleared after onClickUp, so IsPress() is still true inside it.
    isPress_ = false;
    const float held = std::exchange(pressInterval_, 0);
    const bool isDouble = doubleClickInterval_ && *doubleClickInterval_ < doubleClickCd;
    // A double click uses up its pair: with 0.2, releases at 0, 0.1 and 0.2 give one double click,
    // and the third starts a new count.
    doubleClickInterval_ = isDouble ? std::nullopt : std::optional(0.0f);

    // A press and release between two updates has held 0, which stays a click even if pressCd is
    // 0.
    if (const Action<> action = held > 0 && held >= pressCd ? onLongPress : onClick) action();
    if (isDouble && onDoubleClick) onDoubleClick();
}

}  // namespace diorama

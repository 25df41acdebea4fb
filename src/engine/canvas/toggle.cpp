/*
 * Switches toggles and keeps their groups in step. Setters and clicks go through Switch, which
 * settles the state with the group, then shows it, then raises the event. An enabled toggle stands
 * in its group's toggles_, through which the group calls Switch on the others.
 */
#include "engine/canvas/toggle.h"

#include "base/snapshot.h"

namespace engine {

REGISTER_TYPE(Toggle);
REGISTER_TYPE(ToggleGroup);

Ref<ToggleGroup> Toggle::Group() const {
    return group_;
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    Leave();
    group_ = group;
    if (IsActiveAndEnabled()) Join();
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Wake() {
    const Ref<Node> parent = GetNode()->Parent();
    if (!group_ && parent) group_ = parent->GetComponent<ToggleGroup>();
    ShowState();
}

void Toggle::OnEnable() {
    Join();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    Leave();
}

void Toggle::Switch(bool on, bool notify) {
    if (std::exchange(isOn_, on) == on) return;
    const Ref pin(this);
    if (group_ && group_->Enabled() && IsActiveAndEnabled()) {
        // isOn_ is already false here when switching off, so ActiveToggle finds only others. If
        // none is on and the group forbids that, this one goes back on and notifies with true.
        isOn_ = on || (!group_->allowSwitchOff && !group_->ActiveToggle());
        if (isOn_) group_->SwitchOffOthers(this, notify);
    }
    ShowState();
    if (notify) onValueChanged(isOn_);
}

void Toggle::ShowState() const {
    if (whenOn_) whenOn_->SetActive(isOn_);
    if (whenOff_) whenOff_->SetActive(!isOn_);
}

void Toggle::Join() {
    if (!group_) return;
    group_->toggles_.push_back(this);
    if (isOn_ && group_->Enabled()) group_->SwitchOffOthers(this, true);
}

void Toggle::Leave() {
    if (group_.get()) std::erase(group_->toggles_, this);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (const Weak<Toggle>& toggle : toggles_) {
        if (toggle && toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Otherwise Switch would turn the last toggle back on.
    const bool allowed = std::exchange(allowSwitchOff, true);
    const Connection restore([this, allowed] { allowSwitchOff = allowed; });
    SwitchOffOthers(nullptr, notify);
}

void ToggleGroup::SwitchOffOthers(const Toggle* keep, bool notify) {
    // Walks a snapshot, since onValueChanged may run code that joins or leaves the group.
    for (const Weak<Toggle>& toggle : Snapshot(toggles_)) {
        if (toggle && toggle.get() != keep) toggle->Switch(false, notify);
    }
}

}  // namespace engine

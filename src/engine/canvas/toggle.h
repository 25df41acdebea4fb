#pragma once

#include "engine/canvas/selectable.h"

namespace engine {

class ToggleGroup;

/// A switch. With no group of its own, it joins that of its parent node when it wakes.
class Toggle : public Selectable {
public:
    /// Raised inside the call that changed it, after the rest of its group has been switched off.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }

    /// The only one that is on in a group that does not allow switching off stays on, and says so.
    void SetIsOn(bool on) { Switch(on, true); }
    void SetIsOnWithoutNotify(bool on) { Switch(on, false); }

    Ref<ToggleGroup> Group() const;
    void SetGroup(const Ref<ToggleGroup>& group);

    void OnPointerClick(PointerEvent&) override;

    FIELDS((Selectable), isOn_, group_, whenOn_, whenOff_)

protected:
    // An override calls these.
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { onValueChanged.Clear(); }

private:
    friend class ToggleGroup;

    void Switch(bool on, bool notify);
    void ShowState() const;
    void Join();
    void Leave();

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
    Weak<Node> whenOn_;  // Active only while it is on.
    Weak<Node> whenOff_;
};

/// Keeps at most one of its enabled toggles on.
class ToggleGroup : public CanvasBehaviour {
public:
    bool allowSwitchOff = false;

    /// The one that is on, if any.
    Ref<Toggle> ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    FIELDS(allowSwitchOff)

private:
    friend class Toggle;

    void SwitchOffOthers(const Toggle* keep, bool notify);

    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine

#pragma once

#include "base/task.h"
#include "features/zone/forward.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

// The DIY gift editor's screen: back, done, and a transparent touch area over the whole screen for
// the gestures that move the picture and spin the prop. Template in content/panels/.

namespace diorama {

class PersonalZoneDiyEditPanel;

/// Binds the buttons to the panel, and hands the touch area to the editor once its view starts.
class PersonalZoneDiyEditPanelView final
    : public AppPanelViewRef<PersonalZoneDiyEditPanelRef, PersonalZoneDiyEditPanel> {
public:
    /// "ffffff" when enabled, "ffffff99" when not.
    static constexpr char kEnabledTitle[] = "ffffff";
    static constexpr char kDisabledTitle[] = "ffffff99";

    void SetDoneButtonEnable(bool enable) const;

private:
    void OnStart() override;
    void OnViewDestroy() override;
    void Unbind() const;
};

/// The editor's panel, opened by the zone's `PersonalZoneDiyEditAbility` with [zone], which closes
/// it when the edit ends or the zone goes. All it does is the ability's.
class PersonalZoneDiyEditPanel final : public AppPanel<PersonalZoneDiyEditPanelView> {
public:
    Ref<CObject> Zone() const { return cObject_.Lock(); }

    void SetDoneButtonEnable(bool enable);
    bool DoneButtonEnabled() const { return doneEnabled_; }
    /// Waits for the editor's prop, then wires the touch area's gestures to it.
    Task<> UpdateDiyGesture(Ref<engine::Node> touchContainer) const;

    void OnClickBack() const;
    void OnClickDone() const;

private:
    void OnOpen(const Args& args) override;
    bool OnEscape() override;

    Weak<CObject> cObject_;
    bool doneEnabled_ = false;
};

}  // namespace diorama

#pragma once

#include <string>

#include "base/task.h"
#include "features/zone/forward.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class PersonalZoneSpecialStatePanelView final
    : public AppPanelViewRef<PersonalZoneSpecialStatePanelRef, PersonalZoneSpecialStatePanel> {
public:
    /// Shows the case of `state` in the card layout, or in the full-screen one.
    void SetUIState(bool full, SpaceState state, bool isGuest);

private:
    void OnStart() override;
};

/// In place of a zone that cannot be shown: the owner's account is frozen, the room is banned or
/// disbanded, it was never made, or it failed to load. Arguments: 0 the zone, 1 its owner's id.
class PersonalZoneSpecialStatePanel final : public AppPanel<PersonalZoneSpecialStatePanelView> {
public:
    /// Switches to the full-screen layout.
    void ChangeCamera();

    bool IsFullScreenMode() const { return isFullScreenMode_; }
    bool IsGuest() const { return isGuest_; }

    void OnReturn();
    void OnFullScreen();
    void OnClearEnter();
    void OnAppeal();
    void OnRetry();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    bool OnEscape() override;

    void SetUIState(bool full);
    void ConfirmClear();
    Task<> Clear();
    Task<> Appeal();
    void OpenAppealPage() const;

    Weak<CObject> zoneCso_;
    Ref<PersonalZoneModuleParams> data_;
    std::string ownerId_;
    bool isFullScreen_ = false;
    bool isGuest_ = true;
    SpaceState state_ = SpaceState::Normal;
    bool isFullScreenMode_ = false;
};

}  // namespace diorama

#pragma once

#include <string>

#include "base/task.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

// The panels that frame a zone when it is not being edited: loading, home card and special state.

namespace diorama {

struct PersonalZoneModuleParams;

/// The local-storage key, followed by the user id, of how far the new-user guide has come.
constexpr char kNewUserProgressKey[] = "PersonalZoneNewUserProgressKey";

class PersonalZoneLoadingPanel;

/// The bar creeps towards 90 % with the frame clock and holds there until the panel closes.
class PersonalZoneLoadingPanelView final
    : public AppPanelViewRef<PersonalZoneLoadingPanelRef, PersonalZoneLoadingPanel> {
public:
    static constexpr float targetValue = 0.9f;
    float loadingSpeed = 1;  ///< Share of the remaining way a second, at most all of it.

    void SetType(SpaceLoadingType type);
    void RefreshProgress(float deltaSeconds);

private:
    void OnStart() override;

    bool isInCenter_ = false;
    float anchorY_ = 0;
};

/// Shown while a zone loads. Arguments: 0 a SpaceLoadingType, 1 whether to offer a way back.
class PersonalZoneLoadingPanel final : public AppPanel<PersonalZoneLoadingPanelView> {
public:
    SpaceLoadingType loadingType = SpaceLoadingType::Top;
    bool ShowReturnBtn = false;

    void OnReturn();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnUpdate() override;
};

class PersonalZoneHomeStatePanel;

class PersonalZoneHomeStatePanelView final
    : public AppPanelViewRef<PersonalZoneHomeStatePanelRef, PersonalZoneHomeStatePanel> {
    void OnStart() override;
};

/// Over the zone as a card: its one button opens the zone full screen. Argument 0 is the zone.
class PersonalZoneHomeStatePanel final : public AppPanel<PersonalZoneHomeStatePanelView> {
public:
    void OnChangeCamera();

private:
    void OnOpen(const Args& args) override;

    Weak<CObject> zoneCso_;
};

class PersonalZoneSpecialStatePanel;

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

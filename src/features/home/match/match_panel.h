#pragma once

#include "features/home/forward.h"
#include "features/home/records.h"
#include "widgets/bindings/home_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// The match panel's two looks: waiting, and failed with its retry block.
enum class MatchViewState { Matching = 1, Failed = 2 };

/// The match panel's view: the title's look by the time of day, and the retry block, shown only
/// in the failed look.
class HomeMatchPanelView final : public AppPanelViewRef<HomeMatchPanelRef, HomeMatchPanel> {
public:
    MatchViewState State() const { return state_; }
    void SetState(MatchViewState state);
    /// The day look for every time of day but the night.
    void UpdatePanelTheme(HomeTimeZoneType timeZone) const;

private:
    void OnStart() override;
    void OnViewDestroy() override;
    void OnRefreshUI() const;

    MatchViewState state_ = MatchViewState::Matching;
};

/// Over the stage while a match runs: the return button, the prompt and, after a failure, the
/// retry. Argument 0: the home object.
class HomeMatchPanel final : public AppPanel<HomeMatchPanelView> {
public:
    void UpdatePanelState(MatchViewState state);

    /// The return button and the back action: the match stops and the stage goes home.
    void OnReturnBtnClick();
    /// The retry button: a new match.
    void OnMatchFailBtnClick();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    bool OnEscape() override;

    Weak<CObject> cObject_;
    MatchViewState state_ = MatchViewState::Matching;
};

}  // namespace diorama

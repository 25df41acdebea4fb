/*
 * Shows an instant match as waiting or failed, and turns the return and retry buttons into state
 * changes of the home object. HomeMatchPanel keeps the match state and a weak reference to the
 * home object, while HomeMatchPanelView keeps its own copy of the state and draws it. State and
 * theme go from panel to view through CallMyView, and clicks come back through the handlers that
 * the view binds to the panel. Both sides store the state because it can be set before there is
 * anything to draw; it is then applied once the view starts.
 */
#include "features/home/match/match_panel.h"

#include "bridge/business_track_helper.h"
#include "entity/cobject.h"
#include "features/home/components.h"
#include "features/home/match/match_ability.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/states/default_state.h"
#include "features/home/states/match_state.h"
#include "kit/color_extension.h"
#include "services/data/stat_utility.h"

namespace diorama {
namespace {

constexpr char kLoadingPage[] = "PageInstantMatchLoading";
constexpr int kMediumWeight = 500;

}  // namespace

REGISTER_TYPE(HomeMatchPanelView);

// The view

void HomeMatchPanelView::OnStart() {
    const auto panel = MyPanel();
    if (!viewRef || !panel) return;
    const auto& view = *viewRef;
    if (view.Title) view.Title->SetFontWeight(kMediumWeight);
    if (view.ReturnBtn) view.ReturnBtn->onClick += {panel, &HomeMatchPanel::OnReturnBtnClick};
    if (view.RetryButton)
        view.RetryButton->onClick += {panel, &HomeMatchPanel::OnMatchFailBtnClick};
    OnRefreshUI();
}

// Each removal names the same panel and method pair that OnStart added, so the buttons stop
// calling the panel once this view goes.
void HomeMatchPanelView::OnViewDestroy() {
    const auto panel = MyPanel();
    if (!viewRef || !panel) return;
    const auto& view = *viewRef;
    if (view.ReturnBtn) view.ReturnBtn->onClick -= {panel, &HomeMatchPanel::OnReturnBtnClick};
    if (view.RetryButton)
        view.RetryButton->onClick -= {panel, &HomeMatchPanel::OnMatchFailBtnClick};
}

void HomeMatchPanelView::SetState(MatchViewState state) {
    // Stored before the refresh, which reads it. Without a viewRef the refresh does nothing, and
    // OnStart draws the stored state later.
    state_ = state;
    OnRefreshUI();
}

void HomeMatchPanelView::OnRefreshUI() const {
    if (!viewRef) return;
    const bool failed = state_ == MatchViewState::Failed;
    if (viewRef->MatchFail) viewRef->MatchFail->SetActive(failed);
    // The title and the turning prompt say that a match is under way; after a failure the
    // failure block, which says so, stands in their place.
    if (viewRef->Title) {
        // The title's parent is hidden as a whole. When that parent is the view's own node it is
        // left alone, since hiding it would hide MatchFail along with everything else.
        if (const auto waiting = viewRef->Title->GetNode()->Parent();
            waiting && waiting != GetNode())
            waiting->SetActive(!failed);
    }
}

void HomeMatchPanelView::UpdatePanelTheme(HomeTimeZoneType timeZone) const {
    if (!viewRef) return;
    const bool night = timeZone == HomeTimeZoneType::Night;
    const Color title = ColorExtension::HexToColor(night ? "ffffff" : "0b0b0b");
    if (viewRef->Title) viewRef->Title->SetColor(title);
    // The failure block's own texts, where its template has them, read as the title and the
    // prompt do.
    if (!viewRef->MatchFail) return;
    const auto recolour = [&](std::string_view name, const Color& color) {
        const Ref<engine::Node> node = viewRef->MatchFail->Find(name);
        if (const auto text = node ? node->GetComponent<engine::Text>() : nullptr) {
            text->SetColor(color);
        }
    };
    recolour("FailTitle", title);
    recolour("FailPrompt", ColorExtension::HexToColor(night ? "ffffff99" : "0b0b0bcc"));
}

// The panel

void HomeMatchPanel::OnOpen(const Args& args) {
    cObject_ = args.GetOr<Ref<CObject>>(0, nullptr);
}

void HomeMatchPanel::OnViewStart() {
    const auto home = cObject_.Lock();
    // A home object that is gone, or one with no time zone component, gives the Daytime look.
    const auto timeZone = home && !home->Destroyed() ? FastHome(home).HomeTimeZone() : nullptr;
    const HomeTimeZoneType theme = timeZone ? timeZone->Value() : HomeTimeZoneType::Daytime;
    CallMyView([&](const Ref<HomeMatchPanelView>& view) {
        view->UpdatePanelTheme(theme);
        view->SetState(state_);
    });
}

void HomeMatchPanel::UpdatePanelState(MatchViewState state) {
    // Kept for a view that has not loaded yet.
    state_ = state;
    CallMyView([state](const Ref<HomeMatchPanelView>& view) { view->SetState(state); });
}

bool HomeMatchPanel::OnEscape() {
    OnReturnBtnClick();
    return true;
}

void HomeMatchPanel::OnReturnBtnClick() {
    const auto home = cObject_.Lock();
    if (!home || home->Destroying()) return;
    // EnterState below closes the panel while this method is still running, so a strong reference
    // holds the panel until the method returns.
    const Ref<HomeMatchPanel> keep = this;
    const auto match = home->GetAbility<HomeMatchAbility>();
    const auto messages = home->GetAbility<HomeNativeUIMsgAbility>();
    if (match) match->StopMatch();
    if (messages) messages->SendUIMessage(HomeMessageType::HomeExitMatch);
    // Both state tests must come before EnterState: once the home object is in its default state
    // neither could hold, and the hide message and the "cancel" performance would be skipped.
    if (home->IsInState<HomeMatchFailedState>() && messages) {
        messages->SendUIMessage(HomeMessageType::HomeHideRecommendedOnlineUsers);
    }
    if (home->IsInState<HomeMatchState>() && match) match->SendMatchEndPerformance("cancel");
    // This closes the panel.
    home->EnterState<HomeDefaultState>();
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder()
            .SetPage(kLoadingPage)
            .SetCard("cancel_card")
            .SetParam("remark", HomeMatchAbility::GetGenderTypeForLog()));
}

void HomeMatchPanel::OnMatchFailBtnClick() {
    const auto home = cObject_.Lock();
    if (!home || home->Destroying()) return;
    // Holds the panel through the state change, as in OnReturnBtnClick.
    const Ref<HomeMatchPanel> keep = this;
    home->EnterState<HomeMatchState>();
    if (const auto messages = home->GetAbility<HomeNativeUIMsgAbility>()) {
        messages->SendUIMessage(HomeMessageType::HomeHideRecommendedOnlineUsers);
    }
    BusinessTrackHelper::ClickDialog(
        BusinessTrackHelper::Builder()
            .SetPage(kLoadingPage)
            .SetCard("retry_card")
            .SetParam("remark", HomeMatchAbility::GetGenderTypeForLog()));
    const std::string session = StatUtility::CreateSessionId();
    // The ability and the event below carry the same id, so what is logged under MatchLogSessionId
    // can be joined to this rematch.
    if (const auto match = home->GetAbility<HomeMatchAbility>()) match->MatchLogSessionId = session;
    BusinessTrackHelper::CustomPerformanceEvent(BusinessTrackHelper::Builder()
                                                    .SetParam("op_name", "instantMatch")
                                                    .SetParam("op_session_id", session)
                                                    .SetStateId("rematch"),
                                                "opcp_instantMatchCP1");
}

}  // namespace diorama

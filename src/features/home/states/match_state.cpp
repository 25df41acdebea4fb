/*
 * Drives the match part of the home page: one state starts the match, the other shows that it
 * failed. Entering the first swaps the lounge panel for the match panel, starts the match and
 * unfolds the stage. The answer arrives in OnStartResult: success changes nothing there, the daily
 * limit leads home through a coroutine, and another error leads to the failed state. The panel is
 * held weakly, and leaving the match state cancels a coroutine that is still waiting.
 */
#include "features/home/states/match_state.h"

#include "bridge/business_track_helper.h"
#include "entity/cobject.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/match/match_ability.h"
#include "features/home/match/match_panel.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "kit/timer_utility.h"
#include "services/data/stat_utility.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

constexpr char kLoadingPage[] = "PageInstantMatchLoading";

}  // namespace

REGISTER_TYPE(HomeMatchState);
REGISTER_TYPE(HomeMatchFailedState);

void HomeMatchState::OnEnter(const Args&) {
    const auto ui = MyApp::UI();
    if (ui) ui->Close<HomeDefaultPanel>();
    Ref<HomeMatchPanel> panel;
    // An open match panel is reused, the remembered one before the first one found, so entering
    // again does not open a second.
    if (ui && !ui->Get<HomeMatchPanel>().empty()) {
        panel = homeMatchPanel_.Lock();
        if (!panel) panel = ui->GetFirst<HomeMatchPanel>();
    } else if (ui) {
        panel = ui->Open<HomeMatchPanel>({cso});
    }
    homeMatchPanel_ = panel;
    if (panel) panel->UpdatePanelState(MatchViewState::Matching);

    // A strong reference of its own keeps the object alive through the rest of the method, even if
    // the start's callback switches states.
    const Ref<CObject> home = cso;
    const auto match = home->GetAbility<HomeMatchAbility>();
    // Read before StartMatch, whose callback can enter another state and so change what counts as
    // the previous one.
    const TypeInfo* previous = home->GetPreState();
    if (match) {
        match->StartPlayBgm();
        // A start that has already been answered calls back at once, and may leave this state.
        match->StartMatch({this, &HomeMatchState::OnStartResult});
    }
    const auto layout = home->GetComp<HomeMatchStateComponent>();
    // From home the stage moves with animation, from the fold it jumps. After another state, such
    // as the failed one, the layout is left as it is.
    if (previous == &TypeOf<HomeDefaultState>()) {
        layout->WithAnimate = true;
        layout->SetValue(MatchState::Unfold);
    } else if (previous == &TypeOf<HomeFoldState>()) {
        layout->WithAnimate = false;
        layout->SetValue(MatchState::Unfold);
    }
    BusinessTrackHelper::ExposePage(
        BusinessTrackHelper::Builder()
            .SetPage(kLoadingPage)
            .SetParam("remark", HomeMatchAbility::GetGenderTypeForLog()));
    const std::string session = StatUtility::CreateSessionId();
    // The ability gets the same session id as the event below, so that its own logging can be tied
    // to this start.
    if (match) match->MatchLogSessionId = session;
    BusinessTrackHelper::CustomPerformanceEvent(BusinessTrackHelper::Builder()
                                                    .SetParam("op_name", "instantMatch")
                                                    .SetParam("op_session_id", session)
                                                    .SetStateId("new"),
                                                "opcp_instantMatchCP1");
}

// Ends a pending LeaveAtDailyLimit. When that coroutine itself causes the exit, the cancel has no
// effect on it, since it no longer reads its token by then.
void HomeMatchState::OnExit() {
    if (cancelTokenSource_) cancelTokenSource_->Cancel();
    cancelTokenSource_.reset();
}

void HomeMatchState::OnStartResult(bool success, const RemoteError& error) {
    if (success) return;
    const Ref<CObject> home = cso;
    if (!home || home->Destroying()) return;
    try {
        if (error.code == HomeMatchAbility::kDailyLimitCode) {
            // A repeated limit answer cancels the earlier wait, so only the newest one can send
            // the user home.
            if (cancelTokenSource_) cancelTokenSource_->Cancel();
            cancelTokenSource_.emplace();
            TimerUtility::StartCoroutine(LeaveAtDailyLimit(cancelTokenSource_->Token()));
            return;
        }
        if (const auto match = home->GetAbility<HomeMatchAbility>()) {
            // The match is stopped before the switch, because leaving this state does not stop it.
            match->StopMatch();
            HomeMatchAbility::PlaySound(HomeMatchAbility::MatchFailPath);
        }
        home->EnterState<HomeMatchFailedState>();
    } catch (const std::exception& failure) {
        Log::Error("The match start's failure could not be handled: {}", failure.what());
    }
}

Routine HomeMatchState::LeaveAtDailyLimit(CancellationToken token) {
    // Held weakly across frames, so that waiting does not keep a closed page alive.
    const Weak<CObject> weakHome = cso;
    for (;;) {
        if (token.IsCancellationRequested()) co_return;
        const auto home = weakHome.Lock();
        if (!home || home->Destroying()) co_return;
        const auto unfold = home->GetAbility<HomeMatchStateUnFoldAbilty>();
        // A missing unfold ability counts as a finished move, so the loop cannot wait on something
        // that will never end.
        if (!unfold || !unfold->IsTweening) break;
        co_yield WaitForNextFrame{};
    }
    const auto home = weakHome.Lock();
    if (const auto match = home->GetAbility<HomeMatchAbility>()) match->StopMatch();
    if (const auto messages = home->GetAbility<HomeNativeUIMsgAbility>()) {
        messages->SendUIMessage(HomeMessageType::HomeExitMatch);
    }
    // No argument is passed, so the default state animates the stage back.
    home->EnterState<HomeDefaultState>();
    if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast("今日已达匹配上限");
}

void HomeMatchFailedState::OnEnter(const Args&) {
    if (const auto ui = MyApp::UI()) {
        // Only an open panel is switched to its failed look; none is opened here.
        if (const auto panel = ui->GetFirst<HomeMatchPanel>()) {
            homeMatchPanel_ = panel;
            panel->UpdatePanelState(MatchViewState::Failed);
        }
    }
    if (const auto messages = cso->GetAbility<HomeNativeUIMsgAbility>()) {
        messages->SendUIMessage(HomeMessageType::HomeShowRecommendedOnlineUsers,
                                {{"gender_type", HomeMatchAbility::GetGenderType()}});
    }
    BusinessTrackHelper::ViewDialog(
        BusinessTrackHelper::Builder()
            .SetPage(kLoadingPage)
            .SetCard("retry_card")
            .SetParam("remark", HomeMatchAbility::GetGenderTypeForLog()));
}

}  // namespace diorama

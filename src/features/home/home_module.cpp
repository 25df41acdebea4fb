/*
 * Runs the home screen's life cycle: entering reads the host's parameters, each resume builds a
 * new home object from them, and each pause destroys it. What must last from one object to the
 * next is held outside it: the last state in the module, the last theme in a global record. Host
 * messages go to the object's message ability when there is one; otherwise only a fold leaves a
 * trace.
 */
#include "features/home/home_module.h"

#include "base/global.h"
#include "base/json.h"
#include "bridge/stop_watch_helper.h"
#include "entity/cso.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/match/match_ability.h"
#include "features/home/match/match_panel.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/states/builder.h"
#include "features/home/states/fold_state.h"
#include "features/home/states/init_state.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_globals.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

/// What outlives every module instance: the last theme that the host was told of.
struct HomeThemeMemory {
    int lastThemeType = -1;
};

}  // namespace

void ReportHomeFirstScreen(const HomeModuleParams* params) {
    auto& globals = Global<AppGlobals>::Get();
    // Null parameters, or ones that do not ask for the first screen, leave the flag untouched, so
    // a later call can still report.
    if (!params || !params->FirstScreen || globals.HaveReportedInitAppFinish) return;
    if (const auto launch = MyApp::AppColdLaunchLiftCycleAbility()) {
        launch->UnityApplicationLoadZorspaceFinish("success", HomeModuleEntry::kSceneName);
    }
    // Set whether or not the launch ability was there, so the report is attempted at most once
    // while this flag stands.
    globals.HaveReportedInitAppFinish = true;
}

void HomeModuleEntry::OnEnter() {
    if (const auto launch = MyApp::AppColdLaunchLiftCycleAbility();
        launch && !launch->IsFirstSceneReady()) {
        launch->UnityFirstSceneLoadFinish();
    }
    ParseParams();
}

void HomeModuleEntry::ParseParams() {
    // Cleared first, so that empty or unreadable text cannot leave the parameters of an earlier
    // entry in force.
    moduleParams_ = nullptr;
    if (JsonParams.empty()) return;
    try {
        moduleParams_ = FromJsonText<Ref<HomeModuleParams>>(JsonParams);
    } catch (const JsonError& error) {
        // Counted as none: the home screen then never reports the first screen.
        Log::Warning("首页参数无法解析: {}", error.what());
    }
}

void HomeModuleEntry::OnResume() {
    StopWatchHelper::AppLaunchLogEnd("UnityFirstScene");
    StopWatchHelper::AppLaunchLogBegin("UnityHomeSceneLoad");

    moduleObj_ = CSO::Create<HomeBuilder>("HomeBuilder", {moduleParams_, Ref(this)});
    moduleObj_->Active(true);
    moduleObj_->EnterState<HomeInitState>();
    if (const auto match = moduleObj_->GetAbility<HomeMatchAbility>()) {
        match->UpdateInterestTagsAndClothInfo();
    }

    const auto timeZone = moduleObj_->GetComp<HomeTimeZoneComponent>();
    // The host's theme numbers lie one above the enum's values: a value of 0 is sent as 1, a value
    // of 2 as 3.
    if (timeZone) SendThemeChange(static_cast<int>(timeZone->Value()) + 1);
}

void HomeModuleEntry::SendThemeChange(int theme) const {
    // A reference into the global record, so the assignment below outlasts this module. Resumes
    // that yield 2, 2 and 3 after another theme send two messages, not three.
    int& last = Global<HomeThemeMemory>::Get().lastThemeType;
    if (theme == last) return;
    last = theme;
    SendUIMessage(HomeMessageType::HomeThemeChange, {{"theme_type", theme}});
}

void HomeModuleEntry::OnPause() {
    // A pause before any resume, or while the object is already being destroyed, has nothing to
    // save or close.
    if (!moduleObj_ || moduleObj_->Destroying()) return;
    // Read before Destroy, while the object still has a current state; the match ability is
    // likewise told of the pause while its object is whole.
    LastState = moduleObj_->GetCurState();
    if (const auto match = moduleObj_->GetAbility<HomeMatchAbility>()) match->OnPausing(moduleObj_);
    if (const auto ui = MyApp::UI()) {
        ui->Close<HomeMatchPanel>();
        ui->Close<HomeDefaultPanel>();
    }
    moduleObj_->Destroy();
    // A last chance to report the first screen; if it was reported earlier, the global flag makes
    // this call do nothing.
    ReportHomeFirstScreen(moduleParams_.get());
}

// The arguments are taken by value because a coroutine can resume after the caller's own variables
// are gone.
Routine HomeModuleEntry::OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) {
    const auto messages = moduleObj_ ? moduleObj_->GetAbility<HomeNativeUIMsgAbility>() : nullptr;
    if (messages) {
        co_yield messages->OnMessage(std::move(msgType), std::move(msgParams), std::move(result));
        co_return;
    }
    // Paused: a fold is remembered, so that the next resume starts folded; the rest are dropped.
    HomeNativeUIMsgAbility::CheckParams(msgType, msgParams);
    if (msgType == "fold") LastState = &TypeOf<HomeFoldState>();
}

}  // namespace diorama

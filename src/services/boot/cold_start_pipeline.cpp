/*
 * Brings the app up in steps and then drives its ticks. Wake builds the root and an empty
 * scheduler for each stage, then lets the subclass fill them. StartAsync starts the key tasks side
 * by side and runs a stage's scheduler once the task it hangs on is done. Only when all that it
 * waits for has succeeded does it set start_, and until then Update and LateUpdate do nothing.
 */
#include "services/boot/cold_start_pipeline.h"

#include "bridge/stop_watch_helper.h"
#include "bridge/x_brid_pipe.h"
#include "kit/app_entry.h"
#include "kit/auto_try_catch.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "services/data/data_center.h"
#include "services/memory/asset_un_loader_monitor.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_config_ability.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

using Stage = ColdSchedulerDefine;

// Needs a key that ScheduleTasks has registered, as the lookup gives null for any other.
Task<> RunTask(std::string_view key) {
    return ColdTaskScheduler::GetTaskRunAble(key)->RunAsync();
}

}  // namespace

Ref<ColdStartPipeline> ColdStartPipeline::Instance() {
    return Global<Weak<ColdStartPipeline>>::Get().Lock();
}

void ColdStartPipeline::Wake() {
    StopWatchHelper::AppLaunchLogEnd("UnityEngineInit");
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit");
    BuildRoot();
    AutoTryCatch::TryCatchFuncation(XBridPipe::EngineAwakeSignal);

    Global<Weak<ColdStartPipeline>>::Get() = this;
    GetNode()->KeepAcrossScenes();
    for (const std::string_view name :
         {Stage::OnAppStart, Stage::OnDefault, Stage::OnAssetSystemOver, Stage::OnSchemaToolOver,
          Stage::OnAvatarInfoOver, Stage::OnAfterColdStart}) {
        // All stages must exist before ScheduleTasks, which can then look them up by name.
        // StartAsync itself runs neither OnDefault nor OnAfterColdStart.
        schedulers_[std::string(name)] = New<ColdTaskScheduler>();
    }
    ScheduleTasks();
}

Task<> ColdStartPipeline::StartAsync() {
    StopWatchHelper::AppLaunchLog("ColdStartPipeline", "Start");
    const Task<> appStart = SafeRunSchedulerAsync(Stage::OnAppStart);
    MyApp::AppConfigAbility()->GetAppInfo();
    AppBootstrapPipeline::AppVersionLoad();

    // The account's data may never come, so the start does not wait for it.
    DataCenter::Instance()->RequestAcountInfo();
    ForTaskOverSchedule(RunTask(ColdTaskKey::kAvatarAccountInfoInit),
                        std::string(Stage::OnAvatarInfoOver));

    const Task<> assets = RunTask(ColdTaskKey::kAssetsystemInit);
    const Task<> quality = RunTask(ColdTaskKey::kQualitySettingInit);
    const Task<> tables = RunTask(ColdTaskKey::kSchemaToolInit);
    // If the assets fail, this task fails and the stage is skipped. If only the stage fails, that
    // is logged and the start goes on.
    const Task<> afterAssets = ForTaskOverSchedule(assets, std::string(Stage::OnAssetSystemOver));
    const Task<> afterTables = ForTaskOverSchedule(tables, std::string(Stage::OnSchemaToolOver));
    // The tables fail whenever the packages do, and one report is enough.
    co_await WhenAll(appStart, quality, AutoTryCatch::TryCatchFuncation(afterAssets), afterTables);

    MyApp::AppColdLaunchLiftCycleAbility()->UnityApplicationInitFinish();
    // Reached only if the wait above did not throw, so a failed start leaves the ticks off.
    start_ = true;
    StopWatchHelper::AppLaunchLog("ColdStartPipeline", "End");
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit");
    StopWatchHelper::AppLaunchLogBegin("UnityFirstScene");
}

void ColdStartPipeline::Update() {
    if (!start_) return;
    AppEntry::Update();
    AssetUnLoaderMonitor::Instance()->Update();
}

void ColdStartPipeline::LateUpdate() {
    if (start_) AppEntry::LateUpdate();
}

Task<> ColdStartPipeline::RunSchedulerAsync(std::string_view scheduleName) {
    const auto scheduler = GetColdTaskScheduler(scheduleName);
    if (!scheduler) throw OutOfRangeError("there is no scheduler '{}'", scheduleName);
    // These are started first and not waited for. The sequence and the blocking tasks then
    // overlap, and both must end before this does.
    scheduler->OnRunNonBlockingTasks();
    const Task<> sequence = scheduler->OnRunBlockingSequence();
    co_await WhenAll(sequence, scheduler->OnRunBlockingTasks());
}

Task<> ColdStartPipeline::SafeRunSchedulerAsync(std::string_view eventName) {
    return LogFailure(RunSchedulerAsync(eventName));
}

// Both parameters are held by value because they must outlive the caller's arguments while the
// coroutine is suspended.
Task<> ColdStartPipeline::ForTaskOverSchedule(Task<> task, std::string eventName) {
    co_await task;
    co_await SafeRunSchedulerAsync(eventName);
}

Ref<ColdTaskScheduler> ColdStartPipeline::GetColdTaskScheduler(
    std::string_view schedulerName) const {
    const auto* scheduler = schedulers_.Find(schedulerName);
    return scheduler ? *scheduler : nullptr;
}

const CancellationSource& ColdStartPipeline::CancellationTokenSource() {
    // The replacement happens on the first call after a cancellation. Callers get a reference to
    // the member, so one kept across that call then shows the new source.
    if (cancellationTokenSource_.IsCancellationRequested()) cancellationTokenSource_ = {};
    return cancellationTokenSource_;
}

}  // namespace diorama

/*
 * Passes the milestones of a cold launch to the host, and to the parts of the app that wait for
 * them. The ready flag lives in AppBoot and not here, so these methods can be const and keep no
 * state.
 */
#include "services/root/app_cold_launch_lift_cycle_ability.h"

#include "bridge/native_manager.h"
#include "bridge/stop_watch_helper.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/boot/app_boot.h"
#include "services/boot/cold_start_pipeline.h"

namespace diorama {

using Launch = HostApi::AppColdLaunchService;

void AppColdLaunchLiftCycleAbility::UnityApplicationInitFinish() const {
    // QualitySettingAbility waits for this event before it refreshes an existing cache.
    Messenger::Broadcast(MsgType::EngineInitDataFinishEvent);
    NativeManager::SendNativeService(Launch::kUnityApplicationInitFinish);
}

void AppColdLaunchLiftCycleAbility::UnityFirstSceneLoadFinish() const {
    // Without an AppBoot the host is still told, but IsFirstSceneReady goes on answering false.
    if (const auto boot = AppBoot::Instance()) boot->FirstSceneReady = true;
    NativeManager::SendNativeService(Launch::kUnityFirstSceneReady);
}

bool AppColdLaunchLiftCycleAbility::IsFirstSceneReady() const {
    const auto boot = AppBoot::Instance();
    return boot && boot->FirstSceneReady;
}

void AppColdLaunchLiftCycleAbility::UnityApplicationLoadZorspaceFinish(
    std::string_view status, std::string_view service_name) const {
    StopWatchHelper::AppLaunchLog(
        "UnityInitNet", fmt::format("First Scene Load Finish, Scene Name: {} ", service_name));
    NativeManager::SendNativeService(Launch::kUnityFirstSceneLoadFinish,
                                     {{"cp_status", status}, {"service_name", service_name}});
    // The postponed work is started only after the host has been sent the report.
    if (const auto pipeline = ColdStartPipeline::Instance()) {
        pipeline->RunSchedulerAsync(ColdSchedulerDefine::OnAfterColdStart);
    }
}

}  // namespace diorama

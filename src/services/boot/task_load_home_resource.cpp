/*
 * Preloads one home background from an address kept in local storage, so that it need not wait for
 * the tables. InnerRunAsync reads the address through Preload, and UpdateHomeBgPath later writes
 * the addresses that the next run will read. Both use the same key format.
 */
#include "services/boot/task_load_home_resource.h"

#include "bridge/stop_watch_helper.h"
#include "kit/auto_try_catch.h"
#include "kit/local_storage.h"
#include "services/assets/service_asset_mgr.h"
#include "services/boot/cold_task_scheduler.h"

namespace diorama {

Task<> TaskLoadHomeResource::InnerRunAsync() {
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit", "AssetPreload");
    if (backgrounds_.indexForNow) co_await AutoTryCatch::TryCatchFuncation(Preload());
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit", "AssetPreload");
}

Task<> TaskLoadHomeResource::Preload() {
    const std::string path = GetHomeBgPath(At(backgrounds_.assetIds, backgrounds_.indexForNow()));
    if (path.empty()) co_return;
    preloadHomeBgHandle_ = co_await ServiceAssetMgr::Instance()->LoadHandlerBaseAsync(path);
    // This hold is given back by the Release in UpdateHomeBgPath.
    if (preloadHomeBgHandle_) preloadHomeBgHandle_->Retain();
}

void TaskLoadHomeResource::UpdateHomeBgPath() {
    const auto task = ColdTaskScheduler::GetTaskRunAble(kKey).As<TaskLoadHomeResource>();
    if (!task) return;
    for (const std::string& id : task->backgrounds_.assetIds) {
        const auto paths = ServiceAssetMgr::Instance()->GetAssetLevelPath(id, -1);
        // Only the first path is kept. An id without paths leaves its earlier entry as it was.
        if (!paths.empty()) SharePreference::SaveString(GetHomeBgAssetPathKey(id), paths.front());
    }
    // The exchange empties the field, so a second call does not release the same handle again.
    if (const auto handle = std::exchange(task->preloadHomeBgHandle_, nullptr)) handle->Release();
}

std::string TaskLoadHomeResource::GetHomeBgAssetPathKey(std::string_view assetId) {
    return fmt::format("HomeBackground_{}", assetId);
}

std::string TaskLoadHomeResource::GetHomeBgPath(std::string_view assetId) {
    return SharePreference::GetString(GetHomeBgAssetPathKey(assetId), "");
}

}  // namespace diorama

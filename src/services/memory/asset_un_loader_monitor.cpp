/*
 * Two triggers, a requested time and a running timer, lead to one unload, and either of them
 * resets both.
 */
#include "services/memory/asset_un_loader_monitor.h"

#include "engine/packages/package_system.h"
#include "engine/platform/clock.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/assets/asset_handle_pool.h"

namespace diorama {

void AssetUnLoaderMonitor::InitInstance() {
    Messenger::AddListener<float>(MsgType::AssetUnloadEvent,
                                  {this, &AssetUnLoaderMonitor::OnAssetUnloadEvent});
}

void AssetUnLoaderMonitor::OnAssetUnloadEvent(float delayTime) {
    // A later event replaces an earlier one: with a delay of 5, events at 10 and 12 give one
    // unload at 17.
    dueAt_ = engine::Time::Now() + delayTime;
}

void AssetUnLoaderMonitor::Update() {
    // Neither trigger is evaluated meanwhile, and a pending request waits until the pool is off.
    if (AssetHandlePool::Get().Enable) return;

    currWarningTime_ += engine::Time::Delta();
    const bool requested = dueAt_ && *dueAt_ <= engine::Time::Now();
    if (!requested && currWarningTime_ <= LoopCheckUnloadTime) return;
    dueAt_.reset();
    currWarningTime_ = 0;
    UnloadAsset();
}

void AssetUnLoaderMonitor::UnloadAsset() {
    ++executeUnloadCount_;
    engine::PackageSystem::Get().UnloadUnusedAssets();
}

}  // namespace diorama

/*
 * A configuration sets the thresholds and decides whether the pool is on; from then on a timer
 * samples the host's memory figure and compares it with them. The system's low-memory, focus and
 * pause events lead to the same releases without waiting for the timer. A release goes to the pool
 * first, and the freed assets are then unloaded through AssetUnLoaderMonitor, which does no timed
 * unloading of its own while the pool is enabled.
 */
#include "services/memory/asset_handle_pool_ability.h"

#include "bridge/x_brid_pipe.h"
#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "engine/scene/waits.h"
#include "kit/auto_try_catch.h"
#include "kit/local_storage.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/asset_loading.h"
#include "services/memory/asset_un_loader_monitor.h"

namespace diorama {
namespace {

constexpr std::string_view kDecisionKey = "AssetHandlePoolEnable";
constexpr std::string_view kVersionKey = "AssetHandlePoolEnable_version";
constexpr int kEnabled = 1;
constexpr int kDisabled = 2;
constexpr int kDefaultCheckInterval = 5;

/// From 0 to 99, and the same in every run and on every platform.
int BucketOf(std::string_view uqid) {
    int bucket = 0;
    // Reducing at each step keeps the value below 100, so it cannot overflow, and the unsigned
    // byte gives non-ASCII ids the same result whether char is signed or not. For "ab": 97, then
    // (97 * 31 + 98) % 100 = 5.
    for (const unsigned char byte : uqid) bucket = (bucket * 31 + byte) % 100;
    return bucket;
}

bool Lists(const std::vector<std::string>& channels, std::string_view channel) {
    return std::ranges::find(channels, channel) != channels.end();
}

void Unload() {
    AssetUnLoaderMonitor::Instance()->UnloadAsset();
}

}  // namespace

void AssetHandlePoolAbility::OnAdd() {
    auto& platform = engine::Platform::Get();
    platform.lowMemory += {this, &AssetHandlePoolAbility::OnLowMemory};
    platform.focusChanged += {this, &AssetHandlePoolAbility::OnFocusChanged};
    // Pausing counts as losing focus; OnFocusChanged drops the second of two events that say the
    // same.
    platform.pauseChanged += {this, [this](bool paused) { OnFocusChanged(!paused); }};
}

void AssetHandlePoolAbility::SetConf(const AssetHandlePoolConf& conf, std::string_view channel,
                                     std::string_view uqid) {
    const AssetHandlePoolPlatformConf& platformConf = channel == "ios" ? conf.ios : conf.android;
    if (platformConf.memorys.size() < 3) return;
    // Fetched before any field is assigned, so a host that throws leaves the previous
    // configuration whole.
    try {
        TotalMemory = XBridPipe::FetchNaTotalMemory();
    } catch (const Error&) {
        return;
    }
    conf_ = conf;
    channel_ = channel;
    uqid_ = uqid;
    platformConf_ = platformConf;
    SetReleaseMemory();

    AssetHandlePool& pool = AssetHandlePool::Get();
    pool.CheckInterval =
        platformConf.checkInterval < 2 ? kDefaultCheckInterval : platformConf.checkInterval;

    const std::string version = fmt::to_string(conf.version);
    // A decision holds for one configuration version. A new version deletes it, so that the device
    // is judged again below.
    if (LocalStorage::GetString(kVersionKey) != version) {
        LocalStorage::Delete(kDecisionKey);
        LocalStorage::SetString(kVersionKey, version);
    }
    int decision = LocalStorage::GetInt(kDecisionKey);
    if (decision != kEnabled && decision != kDisabled) {
        decision = CalculateEnable(channel, uqid) ? kEnabled : kDisabled;
        SharePreference::SaveInt(kDecisionKey, decision);
    }
    pool.Enable = decision == kEnabled;
}

void AssetHandlePoolAbility::SetReleaseMemory() {
    const std::vector<float>& memorys = platformConf_.memorys;
    // The list is read in threes: a memory bound, the light threshold, the big threshold. The
    // first triple applies to every device, and a later one replaces it if its bound is below the
    // device's total, so bounds must ascend. With {0, 100, 200, 4000, 300, 400}, a total of 3000
    // gives 100 and 200, and 6000 gives 300 and 400. An incomplete triple at the end is ignored.
    for (std::size_t bound = 0; bound + 2 < memorys.size(); bound += 3) {
        if (bound > 0 && memorys[bound] >= static_cast<float>(TotalMemory)) continue;
        ReleseHalfMemory = memorys[bound + 1];
        ReleseAllMemory = memorys[bound + 2];
    }
}

bool AssetHandlePoolAbility::CalculateEnable(std::string_view channel,
                                             std::string_view uqid) const {
    // Exclusion and too little memory are tested first, so they win even over a channel that is
    // open to all.
    if (platformConf_.minMemory >= TotalMemory || Lists(conf_.exludeChannels, channel))
        return false;
    // A device with no id is in bucket 0, and so in every sample that is not empty.
    return Lists(conf_.allOpenChannels, channel) || BucketOf(uqid) < platformConf_.proportion;
}

Task<> AssetHandlePoolAbility::Preload() {
    if (preloaded_ || !AssetHandlePool::Get().Enable) co_return;
    // Set before the first wait, so a second call during the loading does nothing. A call made
    // while the pool is off leaves it unset and can be repeated.
    preloaded_ = true;
    // The loop runs over a copy, because SetConf may replace conf_ while this task is suspended.
    for (const std::string& location : std::vector(conf_.preloads)) {
        if (const auto handle = LoadAssetAsyncEx<engine::Node>(location)) {
            handle->Retain();
            preloads_.push_back(handle);
            co_await handle->GetTask();
        }
        co_await engine::Delay(platformConf_.preloadInterval);
    }
}

bool AssetHandlePoolAbility::ReleaseLite() const {
    return AssetHandlePool::Get().ReleaseIdleAssetHandlePartial(platformConf_.releasePart1);
}

bool AssetHandlePoolAbility::ReleaseBig() const {
    return AssetHandlePool::Get().ReleaseIdleAssetHandlePartial(platformConf_.releasePart2);
}

void AssetHandlePoolAbility::OnUpdate() {
    const AssetHandlePool& pool = AssetHandlePool::Get();
    passedTime_ += engine::Time::Delta();
    if (passedTime_ < static_cast<float>(pool.CheckInterval)) return;
    passedTime_ = 0;
    if (!pool.Enable) return;

    // The order matters: the validity check compares the sample just taken, and the release check
    // uses both results.
    UpdateUsedMemory();
    CheckValidMemory();
    CheckReleaseMemory();
}

void AssetHandlePoolAbility::UpdateUsedMemory() {
    const float start = engine::Time::RealSinceStart();
    AutoTryCatch::TryCatchFuncation([this] { UsedMMemory = XBridPipe::FetchNaUsedMemory(); });
    FectchUsedMemTime = (engine::Time::RealSinceStart() - start) * 1000;
    // If the fetch brought no new figure, the old one is recorded again, so repeated failures look
    // like a stuck figure.
    memoryHistory_.push_back(UsedMMemory);
}

void AssetHandlePoolAbility::CheckValidMemory() {
    if (std::ssize(memoryHistory_) < platformConf_.memHistory) return;
    // The figure is stuck if every sample in the window equals the latest: 500, 500, 500 gives
    // false, and 500, 510, 500 gives true. The result stands until the next window is full. A
    // window needs at least two samples to be able to differ.
    MemValid = std::ranges::count(memoryHistory_, UsedMMemory) != std::ssize(memoryHistory_);
    memoryHistory_.clear();
}

void AssetHandlePoolAbility::CheckReleaseMemory() {
    const auto used = static_cast<float>(UsedMMemory);
    // The big threshold is tested first, since a figure above it is normally above the light one
    // too.
    if (used >= ReleseAllMemory) {
        ++ReleaseAllCount;
        if (ReleaseBig()) Unload();
    } else if (used >= ReleseHalfMemory) {
        ++ReleaseHalfCount;
        if (ReleaseLite()) Unload();
    } else if (!MemValid) {
        // A stuck figure below both thresholds proves nothing, so memory is released as if it were
        // short, and unloaded even if the pool had no handle to give.
        ++ReleaseAllCount;
        ReleaseBig();
        Unload();
    }
}

void AssetHandlePoolAbility::OnLowMemory() {
    if (ReleaseBig()) Unload();
}

void AssetHandlePoolAbility::MemoryChanged(MemoryUsage usage) {
    // Relies on the enumerators being in ascending order of pressure.
    if (usage >= MemoryUsage::High) OnLowMemory();
    CurrentMemoryUsage = usage;
}

void AssetHandlePoolAbility::OnFocusChanged(bool focused) {
    // While the pool is off the focus is not tracked either, so AppFocused keeps its last value.
    if (!AssetHandlePool::Get().Enable || focused == AppFocused) return;
    AppFocused = focused;
    ++AppFocusedChangedCount;
    if (!focused && ReleaseBig()) Unload();
}

}  // namespace diorama

/*
 * Keeps two maps from asset path to handle, one for web images and one for the rest, both in order
 * of last use because a hit is erased and put back at the end. Handles enter through Add, and
 * leave when FindAndUse meets a failed one or a release pass takes them. The handle's InPool flag
 * follows its membership in a map.
 */
#include "services/assets/asset_handle_pool.h"

#include "base/global.h"
#include "base/numbers.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

using engine::AssetHandle;

constexpr float kMinIdleSeconds = 1;

}  // namespace

AssetHandlePool& AssetHandlePool::Get() {
    return Global<AssetHandlePool>::Get();
}

void AssetHandlePool::Add(const Ref<AssetHandle>& assetHandle) {
    if (!Enable || !assetHandle) return;
    Entries& entries = assetHandle->IsWebImage ? images_ : assets_;
    const Entry entry{assetHandle, engine::Time::RealSinceStart()};
    if (!entries.try_emplace(assetHandle->AssetPath(), entry).second) return;
    assetHandle->InPool = true;
    ++count;
}

Ref<AssetHandle> AssetHandlePool::FindAndUse(std::string_view assetPath, bool lookforImage) {
    Entries& entries = lookforImage ? images_ : assets_;
    const Entry* entry = Enable ? entries.Find(assetPath) : nullptr;
    if (!entry) return nullptr;

    // Holds its own reference, since the erase below destroys the entry that the pointer leads to.
    const Ref<AssetHandle> handle = entry->handle;
    entries.erase(handle->AssetPath());
    if (!handle->IsValid() || handle->Status() == engine::OperationStatus::Failed) {
        handle->InPool = false;
        return nullptr;
    }
    entries[handle->AssetPath()] = {handle, engine::Time::RealSinceStart()};
    return handle;
}

bool AssetHandlePool::ReleaseIdleAssetHandlePartial(float fraction) {
    // Rounded up, so 10 handles at 0.25 give a quota of 3.
    const int quota = CeilToInt(static_cast<float>(Size()) * fraction);
    const float idleSince = engine::Time::RealSinceStart() - kMinIdleSeconds;
    std::vector<Ref<AssetHandle>> released;
    for (Entries* entries : {&images_, &assets_}) {
        entries->EraseIf([&](const auto& item) {
            const auto& [handle, usedAt] = item.second;
            const bool idle = handle->RefCount() == 0 && handle->IsDone() && usedAt <= idleSince;
            // Both maps draw on one quota, so web images can use it up before another asset is
            // considered.
            if (!idle || std::ssize(released) >= quota) return false;
            released.push_back(handle);
            return true;
        });
    }
    for (const Ref<AssetHandle>& handle : released) {
        handle->InPool = false;
        handle->GiveBack();
    }
    return !released.empty();
}

}  // namespace diorama

#pragma once

#include "base/ordered_map.h"
#include "engine/packages/asset_handle.h"

namespace diorama {

/// Shares handles by path, and keeps idle ones so that loading the same asset again is free. A
/// pooled handle is given back by the pool alone.
class AssetHandlePool {
public:
    static AssetHandlePool& Get();

    bool Enable = false;
    int CheckInterval = 5;  ///< Seconds between two checks of the memory in use.
    int count = 0;          ///< Handles added so far.

    /// Does nothing while the pool is disabled, or if it has a handle for that path.
    void Add(const Ref<engine::AssetHandle>& assetHandle);

    /// The handle for that path, which becomes the most recently used; or empty. One that has
    /// failed is dropped instead, so that the load is tried again.
    Ref<engine::AssetHandle> FindAndUse(std::string_view assetPath, bool lookforImage = false);

    /// Gives back up to that fraction of the pool, web images first and then the least recently
    /// used. Only handles that are loaded, have no references and were not used for a second may
    /// go. Tells whether any did.
    bool ReleaseIdleAssetHandlePartial(float fraction);

    std::size_t Size() const { return images_.size() + assets_.size(); }

private:
    struct Entry {
        Ref<engine::AssetHandle> handle;
        float usedAt = 0;
    };
    using Entries = OrderedMap<std::string, Entry>;  // Least recently used first.

    Entries images_;
    Entries assets_;
};

}  // namespace diorama

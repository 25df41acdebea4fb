#pragma once

#include <string>

#include "base/task.h"
#include "kit/singleton_behaviour.h"

namespace diorama {

class ResLoadResult;

/// Keeps the home stage's backdrop across visits, on a node of its own that survives scene loads:
/// the next visit in the same time of day takes the same instance back with no load.
class HomeMatchBgLoader final : public SingletonBehaviour<HomeMatchBgLoader> {
public:
    /// The backdrop of that id, inactive under the loader, or none when it cannot be loaded. A
    /// kept one of another id is destroyed first.
    Task<Ref<engine::Node>> LoadBg(std::string assetId, CancellationToken token);

    /// Takes the kept backdrop back under the loader, inactive.
    void RecycleBg();

    /// Destroys the kept backdrop and forgets it.
    void ClearCachedBgObj();

    /// The load of the kept backdrop, with its catalogue row; none if it did not load.
    const Ref<ResLoadResult>& CachedResLoadResult() const { return cachedResLoadResult_; }
    const Ref<engine::Node>& CachedBgObj() const { return cachedBgObj_; }

private:
    Ref<engine::Node> cachedBgObj_;
    std::string cachedBgAssetId_;
    Ref<ResLoadResult> cachedResLoadResult_;
};

}  // namespace diorama

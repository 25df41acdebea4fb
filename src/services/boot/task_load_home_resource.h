#pragma once

#include <string>
#include <vector>

#include "engine/packages/asset_handle.h"
#include "services/boot/task_run_able.h"

namespace diorama {

/// What the home scene tells the cold start of its backgrounds.
struct HomeBackgrounds {
    std::vector<std::string> assetIds;
    Delegate<int()> indexForNow;  ///< Which of them suits the time of day.
};

/// Loads the home scene's background before the tables are up, by the address that an earlier run
/// has stored. The first run therefore loads nothing.
class TaskLoadHomeResource final : public AbsTaskRunAble {
public:
    static constexpr std::string_view kKey = "TaskLoadHomeResource";

    explicit TaskLoadHomeResource(HomeBackgrounds backgrounds)
        : AbsTaskRunAble(kKey), backgrounds_(std::move(backgrounds)) {}

    /// For the home scene, once it has taken over: stores the addresses for the next run, and lets
    /// go of what was preloaded.
    static void UpdateHomeBgPath();

    static std::string GetHomeBgAssetPathKey(std::string_view assetId);

    /// Empty if none is stored.
    static std::string GetHomeBgPath(std::string_view assetId);

private:
    Task<> InnerRunAsync() override;
    Task<> Preload();

    HomeBackgrounds backgrounds_;
    Ref<engine::AssetHandle> preloadHomeBgHandle_;
};

}  // namespace diorama

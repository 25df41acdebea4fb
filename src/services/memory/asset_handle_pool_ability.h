#pragma once

#include "engine/packages/asset_handle.h"
#include "entity/ability.h"
#include "services/quality/app_config_model.h"

namespace diorama {

enum class MemoryUsage { Unknown, Low, Medium, High, Critical };

/// Governs the AssetHandlePool. It decides once for a device whether there is one, and has it give
/// idle handles back when memory runs short or the app leaves the foreground. Memory is in the unit
/// in which the host reports it.
class AssetHandlePoolAbility final : public CSOAbilityComponent {
public:
    /// A configuration with no thresholds, or a host that cannot tell its memory, changes nothing.
    void SetConf(const AssetHandlePoolConf& conf, std::string_view channel, std::string_view uqid);

    /// Loads the configured assets, once, if the pool is enabled. They stay for the run.
    Task<> Preload();

    /// Each tells whether a handle was released.
    bool ReleaseLite() const;
    bool ReleaseBig() const;

    /// Takes the system's report of the pressure on its memory.
    void MemoryChanged(MemoryUsage usage);

    std::int64_t TotalMemory = 0;
    std::int64_t UsedMMemory = 0;
    float ReleseHalfMemory = 0;  ///< From here on a light release is made.
    float ReleseAllMemory = 0;   ///< From here on a big one.
    bool MemValid = true;        ///< False while the host's figure seems to be stuck.
    bool AppFocused = true;
    MemoryUsage CurrentMemoryUsage = MemoryUsage::Unknown;

    /// What the last configuration said, for the developers' overlay.
    int Version() const { return conf_.version; }
    const std::string& Channel() const { return channel_; }
    const std::string& Uqid() const { return uqid_; }
    std::span<const std::int64_t> MemoryHistory() const { return memoryHistory_; }

    int ReleaseAllCount = 0;
    int ReleaseHalfCount = 0;
    int AppFocusedChangedCount = 0;
    float FectchUsedMemTime = 0;  ///< Milliseconds that the host took to tell its figure.

private:
    void OnAdd() override;
    void OnUpdate() override;
    void OnLowMemory();
    void OnFocusChanged(bool focused);

    void SetReleaseMemory();
    bool CalculateEnable(std::string_view channel, std::string_view uqid) const;
    void UpdateUsedMemory();
    void CheckValidMemory();
    void CheckReleaseMemory();

    AssetHandlePoolConf conf_;
    std::string channel_;
    std::string uqid_;
    AssetHandlePoolPlatformConf platformConf_{.releasePart1 = 0.25f, .releasePart2 = 0.5f};
    float passedTime_ = 0;
    std::vector<std::int64_t> memoryHistory_;
    bool preloaded_ = false;
    std::vector<Ref<engine::AssetHandle>> preloads_;
};

}  // namespace diorama

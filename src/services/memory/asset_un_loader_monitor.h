#pragma once

#include <optional>

#include "kit/singleton.h"

namespace diorama {

/// Frees the assets that nothing uses any more: some time after the last
/// `MsgType::AssetUnloadEvent`, and otherwise every 30 seconds. It stands aside while the handle
/// pool is enabled.
class AssetUnLoaderMonitor final : public Singleton<AssetUnLoaderMonitor> {
public:
    static constexpr float LoopCheckUnloadTime = 30;

    void Update();

    /// Unloads now, and leaves the timers as they are.
    void UnloadAsset();

    int ExecuteUnloadCount() const { return executeUnloadCount_; }

private:
    void InitInstance() override;
    void OnAssetUnloadEvent(float delayTime);

    std::optional<float> dueAt_;
    float currWarningTime_ = 0;
    int executeUnloadCount_ = 0;
};

}  // namespace diorama

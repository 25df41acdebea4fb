#pragma once

#include <string>
#include <vector>

#include "base/ref.h"

namespace engine {
class AssetHandle;
}

namespace test {

/// Makes the loads of a catalogue asset wait: its files are taken from the asset pool as loads that
/// are still under way, and they only go on to read the package once `Answer` is called. Until then
/// the asset never arrives. Make it while the sample pack is mounted and before the asset is first
/// loaded. It turns the pool on while it lives, and answers when destroyed.
class HeldAsset {
public:
    explicit HeldAsset(const std::string& assetId);
    ~HeldAsset();

    void Answer();

private:
    bool poolWasEnabled_;
    std::vector<base::Ref<engine::AssetHandle>> handles_;
};

}  // namespace test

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
/// the asset never arrives; after `Refuse` it fails, as a package that cannot be read. Make it
/// while the sample pack is mounted and before the asset is first loaded. It turns the pool on
/// while it lives, and answers when destroyed.
class HeldAsset {
public:
    /// A location of the packages, such as an interface asset's, in place of a catalogue id.
    struct Location {
        std::string path;
    };

    explicit HeldAsset(const std::string& assetId);
    explicit HeldAsset(const Location& location);
    ~HeldAsset();

    void Answer();
    void Refuse();

private:
    void Hold(const std::string& location);

    bool poolWasEnabled_;
    std::vector<base::Ref<engine::AssetHandle>> handles_;
};

}  // namespace test

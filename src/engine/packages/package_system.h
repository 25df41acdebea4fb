#pragma once

#include <unordered_set>

#include "engine/packages/asset_handle.h"
#include "engine/packages/resource_package.h"
#include "engine/packages/scene_handle.h"
#include "engine/scene/assets.h"

namespace engine {

/// All packages, as one library: an address belongs to the first package, in creation order, that
/// has it. A packed asset may also name a built-in resource.
class PackageSystem final : public AssetLibrary {
public:
    static PackageSystem& Get();

    /// Makes it, not yet initialised, unless it exists.
    Ref<ResourcePackage> GetOrCreatePackage(std::string_view name);
    Ref<ResourcePackage> TryGetPackage(std::string_view name) const;
    const std::vector<Ref<ResourcePackage>>& Packages() const { return packages_; }

    /// The address in full, with its extension, if a package has it.
    std::optional<std::string> FullAddress(std::string_view address);

    /// Downloads what the asset needs and imports it. A failure is also logged as an error.
    Ref<AssetHandle> LoadAssetAsync(std::string address, const TypeInfo& type = TypeOf<Object>(),
                                    int priority = 0);
    Ref<SceneHandle> LoadSceneAsync(std::string address, LoadMode mode = LoadMode::Single,
                                    int priority = 0);

    /// Starts to download the bundles of the asset and of all that it depends on. Empty if they are
    /// all on the device.
    Ref<AsyncOperation> DownloadNeeds(std::string_view address);

    /// Loaded assets stay in memory until this call, which frees those that nothing refers to.
    void UnloadUnusedAssets();

    bool HasFile(const std::string& file) override;
    std::string ReadBytes(const std::string& file) override;

private:
    class AssetLoad;

    Ref<ResourcePackage> PackageOf(std::string_view file) const;

    std::vector<Ref<ResourcePackage>> packages_;
    std::unordered_set<Ref<Object>> kept_;
};

}  // namespace engine

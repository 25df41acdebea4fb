#pragma once

#include <span>

#include "engine/packages/resource_downloader.h"

namespace engine {

/// A versioned set of assets. Its active manifest says which addresses it has and in which
/// bundles; PackageSystem loads from it.
class ResourcePackage final : public Object {
public:
    explicit ResourcePackage(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    /// Activates the manifest that was last saved as active, else the built-in one, else none.
    /// Throws Error if the package's name could lead out of its folders.
    void Initialize(PackageParameters parameters);

    /// Null if there is none.
    const PackageManifest* ActiveManifest() const { return manifest_ ? &*manifest_ : nullptr; }

    /// Activates that version, from the device or else from the server, and saves it as the active
    /// one. If it fails, the manifest in use stays. Timeouts are in seconds.
    Ref<AsyncOperation> UpdatePackageManifestAsync(std::string version, int timeout = 60);

    /// Only fetches it, for a later start.
    Ref<AsyncOperation> DownloadPackageManifestAsync(std::string version, int timeout = 60);

    /// By full address; null if the package has no such asset.
    const PackageAsset* Find(std::string_view address) const;

    /// Where the file that holds an asset is. A raw file's path is the asset itself.
    std::optional<BundleInfo> GetBundleInfo(std::string_view address) const;

    /// Throws Error if it is absent or damaged. Blocks to download it if need be.
    std::string ReadBytes(std::string_view address) const;

    /// For the bundles that carry any of the tags.
    Ref<ResourceDownloader> CreateResourceDownloader(std::span<const std::string> tags,
                                                     int downloadingMaxNumber,
                                                     DownloadOptions options) const;

    /// For the bundles that hold those of the addresses that the package has.
    Ref<ResourceDownloader> CreateBundleDownloader(std::span<const std::string> addresses,
                                                   int downloadingMaxNumber,
                                                   DownloadOptions options) const;

private:
    friend class PackageSystem;
    class ManifestOperation;

    const PackageBundle& BundleOf(const PackageAsset& asset) const {
        return manifest_->bundles[asset.bundle];
    }

    std::string name_;
    Ref<PackageFiles> files_;
    std::optional<PackageManifest> manifest_;
};

}  // namespace engine

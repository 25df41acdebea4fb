/*
 * Keeps one package's active manifest and answers questions about addresses from it. Initialize
 * sets up the files and the manifest, and ManifestOperation later fetches another version and may
 * swap it in. Lookups go from an address to an asset, from there to its bundle, and then to
 * PackageFiles, which finds or reads the bundle. The two downloader factories pick bundles out of
 * the same manifest and leave the start to the caller.
 */
#include "engine/packages/resource_package.h"

#include <algorithm>

namespace engine {

// Serves both the update and the plain download, which differ only in `activate`. It holds a
// reference to the package, so the package outlives the transfer.
class ResourcePackage::ManifestOperation final : public AsyncOperation {
public:
    ManifestOperation(Ref<ResourcePackage> package, std::string version, int timeout, bool activate)
        : package_(std::move(package)),
          version_(std::move(version)),
          timeout_(timeout),
          activate_(activate) {}

private:
    static constexpr int kAttempts = 2;  // The main address and the fallback.

    Routine Run() override {
        const Ref<PackageFiles> files = package_->files_;
        if (!files) throw Error("package {} is not initialised", package_->name_);
        const std::string fileName = PackageManifest::FileName(package_->name_, version_);

        std::optional<PackageManifest> manifest;
        // With a custom server, neither the active manifest nor a stored copy is accepted, so the
        // version is requested even if the device has it.
        if (!files->Parameters().customServer) {
            const PackageManifest* active = package_->ActiveManifest();
            if (active && active->version == version_) co_return;
            manifest = files->LoadManifest(version_);
        }
        // Skipped if the device supplied the manifest. Attempt 0 asks the first address and
        // attempt 1 the second; if both give the same URL, a failure of attempt 0 is final.
        for (int attempt = 0; !manifest; ++attempt) {
            const WebRequest request = files->Request(fileName, attempt, timeout_);
            const auto transfer = WebTransfer::Start(request);
            while (!Ready(*transfer)) co_yield WaitForNextFrame();

            const WebResponse& response = transfer->Wait();
            if (response.Ok()) {
                manifest = files->StoreManifest(version_, response.body);
            } else if (attempt + 1 == kAttempts ||
                       request.url == files->Request(fileName, attempt + 1, timeout_).url) {
                throw Error("cannot download {}: {}", request.url, response.error);
            }
        }
        if (!activate_) co_return;
        // From here on, bundle indices refer to the new list, so an asset found earlier must not
        // be used with BundleOf. The version is saved last, once its manifest is in place.
        package_->manifest_ = std::move(manifest);
        files->SaveActiveVersion(version_);
    }

    Ref<ResourcePackage> package_;
    std::string version_;
    int timeout_;
    bool activate_;
};

void ResourcePackage::Initialize(PackageParameters parameters) {
    // The files come first because the manifest is loaded through them. Hence a package with a
    // manifest also has files, which GetBundleInfo and ReadBytes rely on when they use `files_`
    // unchecked.
    files_ = New<PackageFiles>(name_, std::move(parameters));
    manifest_ = files_->LoadActiveManifest();
}

Ref<AsyncOperation> ResourcePackage::UpdatePackageManifestAsync(std::string version, int timeout) {
    return StartOperation<ManifestOperation>(this, std::move(version), timeout, /*activate=*/true);
}

Ref<AsyncOperation> ResourcePackage::DownloadPackageManifestAsync(std::string version,
                                                                  int timeout) {
    return StartOperation<ManifestOperation>(this, std::move(version), timeout, /*activate=*/false);
}

const PackageAsset* ResourcePackage::Find(std::string_view address) const {
    return manifest_ ? manifest_->Find(address) : nullptr;
}

std::optional<BundleInfo> ResourcePackage::GetBundleInfo(std::string_view address) const {
    const PackageAsset* asset = Find(address);
    return asset ? std::optional(files_->Locate(BundleOf(*asset))) : std::nullopt;
}

std::string ResourcePackage::ReadBytes(std::string_view address) const {
    const PackageAsset* asset = Find(address);
    if (!asset) throw Error("package {} has no such asset", name_);
    return files_->Read(BundleOf(*asset), address);
}

Ref<ResourceDownloader> ResourcePackage::CreateResourceDownloader(std::span<const std::string> tags,
                                                                  int downloadingMaxNumber,
                                                                  DownloadOptions options) const {
    const auto downloader = New<ResourceDownloader>(downloadingMaxNumber, options);
    if (!manifest_) return downloader;
    for (const PackageBundle& bundle : manifest_->bundles) {
        // Keeps a bundle if it shares at least one tag with the request. An empty list of tags
        // therefore selects nothing.
        if (std::ranges::find_first_of(bundle.tags, tags) == bundle.tags.end()) continue;
        downloader->Add(files_, bundle);
    }
    return downloader;
}

Ref<ResourceDownloader> ResourcePackage::CreateBundleDownloader(
    std::span<const std::string> addresses, int downloadingMaxNumber,
    DownloadOptions options) const {
    const auto downloader = New<ResourceDownloader>(downloadingMaxNumber, options);
    for (const std::string& address : addresses) {
        // Unknown addresses are passed over. Several assets may share a bundle, and Add then lists
        // it once.
        if (const PackageAsset* asset = Find(address)) downloader->Add(files_, BundleOf(*asset));
    }
    return downloader;
}

}  // namespace engine

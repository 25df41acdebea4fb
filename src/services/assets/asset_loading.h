#pragma once

#include "engine/packages/asset_handle.h"
#include "engine/packages/resource_package.h"

// Loads by address that search all packages and share their handles through the pool, and the
// operations that span all packages.

namespace diorama {

using engine::AssetHandle;

/// Empty if no package has the address. The handle may be one that is still loading for somebody
/// else; the synchronous form finishes it.
Ref<AssetHandle> LoadAssetAsyncEx(std::string_view location, const TypeInfo& type,
                                  int priority = 0);
Ref<AssetHandle> LoadAssetSyncEx(std::string_view location, const TypeInfo& type);

template <class T = Object>
Ref<AssetHandle> LoadAssetAsyncEx(std::string_view location, int priority = 0) {
    return LoadAssetAsyncEx(location, TypeOf<T>(), priority);
}

template <class T = Object>
Ref<AssetHandle> LoadAssetSyncEx(std::string_view location) {
    return LoadAssetSyncEx(location, TypeOf<T>());
}

enum class ImageSizeType {
    Small,
    Middle,
    Big,
    Origin
};  ///< 256, 512 and 1024 pixels, or as it is.

/// A picture as a texture, which stays readable. Addresses that differ only in their query share a
/// pooled handle. Empty until the packages are up.
Ref<AssetHandle> LoadWebAssetImageNativeAsync(std::string url, ImageSizeType imageSizeType);
Ref<AssetHandle> LoadLocalAssetImageWebAsync(const Path& localPath);

/// Whether it left the package with a manifest is for CheckAllPkgManifestValid to tell.
Task<> InitializePackageAwaitable(Ref<engine::ResourcePackage> package,
                                  engine::PackageParameters parameters);

/// One downloader, not yet begun, for the files of all packages that carry any of the tags. Empty
/// if there are no packages.
Ref<engine::ResourceDownloader> CreateResourceDownloaderEx(std::span<const std::string> tags,
                                                           int downloadingMaxNumber,
                                                           int failedTryAgain);

/// If not, `pkg` is the first package that has no manifest.
bool CheckAllPkgManifestValid(Ref<engine::ResourcePackage>& pkg);

/// For tools and tests, which have no host: brings up the packages that ship with the app and the
/// tables in them. Nothing is downloaded. Throws Error if a package is missing.
void MountBuiltInPackages();

}  // namespace diorama

/*
 * Answers loads from the handle pool first and starts an operation only on a miss, then pools the
 * new handle. Assets are looked up by their full address, images by the key of their request. The
 * functions for all packages go through the list held by PackageSystem, to which
 * MountBuiltInPackages adds the packages named in the built-in strap info.
 */
#include "services/assets/asset_loading.h"

#include "engine/packages/image_handle.h"
#include "engine/packages/package_system.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/bundle_stream.h"
#include "services/assets/package_names.h"
#include "services/assets/running_app.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

using engine::PackageSystem;
using engine::ResourcePackage;

namespace {

Ref<AssetHandle> LoadImage(engine::ImageRequest request) {
    AssetHandlePool& pool = AssetHandlePool::Get();
    // The key has to be taken here, before the request is moved into the operation.
    if (const auto pooled = pool.FindAndUse(request.PoolKey(), /*lookforImage=*/true))
        return pooled;
    if (!PackageSystem::Get().TryGetPackage(kResourcePackage)) return nullptr;
    const auto handle = engine::StartOperation<engine::ImageHandle>(std::move(request));
    pool.Add(handle);
    return handle;
}

}  // namespace

Ref<AssetHandle> LoadAssetAsyncEx(std::string_view location, const TypeInfo& type, int priority) {
    const auto address = PackageSystem::Get().FullAddress(location);
    if (!address) return nullptr;

    AssetHandlePool& pool = AssetHandlePool::Get();
    // A pooled handle that cannot provide the type is passed over and a new load begins, but the
    // lookup has already marked it as just used.
    if (const auto pooled = pool.FindAndUse(*address); pooled && pooled->Provides(type))
        return pooled;
    const auto handle = PackageSystem::Get().LoadAssetAsync(*address, type, priority);
    pool.Add(handle);
    return handle;
}

Ref<AssetHandle> LoadAssetSyncEx(std::string_view location, const TypeInfo& type) {
    const auto handle = LoadAssetAsyncEx(location, type);
    if (handle) handle->WaitForAsyncComplete();
    return handle;
}

Ref<AssetHandle> LoadWebAssetImageNativeAsync(std::string url, ImageSizeType imageSizeType) {
    constexpr std::array kSides{256, 512, 1024, 0};
    // The enumerator is the index: Middle is 1 and gives 512 for both sides, while Origin gives 0,
    // which keeps the picture's own size.
    const int side = At(kSides, static_cast<int>(imageSizeType));
    return LoadImage({.url = std::move(url), .width = side, .height = side});
}

Ref<AssetHandle> LoadLocalAssetImageWebAsync(const Path& localPath) {
    return LoadImage({.url = "file://" + localPath.string(), .localPath = localPath});
}

// Nothing in the body is awaited; the co_return is what makes it a coroutine. The parameters are
// taken by value so that the coroutine holds them itself.
Task<> InitializePackageAwaitable(Ref<ResourcePackage> package,
                                  engine::PackageParameters parameters) {
    package->Initialize(std::move(parameters));
    co_return;
}

Ref<engine::ResourceDownloader> CreateResourceDownloaderEx(std::span<const std::string> tags,
                                                           int downloadingMaxNumber,
                                                           int failedTryAgain) {
    Ref<engine::ResourceDownloader> first;
    for (const Ref<ResourcePackage>& package : PackageSystem::Get().Packages()) {
        const auto downloader = package->CreateResourceDownloader(
            tags, downloadingMaxNumber, {.retries = failedTryAgain, .timeout = 60});
        if (first) {
            // With packages A, B and C, the downloader of A takes in B's and then C's, and is the
            // one returned.
            first->Combine(*downloader);
        } else {
            first = downloader;
        }
    }
    return first;
}

bool CheckAllPkgManifestValid(Ref<ResourcePackage>& pkg) {
    const auto& packages = PackageSystem::Get().Packages();
    const auto invalid =
        std::ranges::find_if(packages, [](auto& each) { return !each->ActiveManifest(); });
    // Written in both cases, so a caller's old value does not survive. With no packages at all the
    // answer is true.
    pkg = invalid == packages.end() ? nullptr : *invalid;
    return !pkg;
}

void MountBuiltInPackages() {
    RunningApp::Get().Load();
    AppBootStrapSettingData& settings = AppBootStrapSettingData::Get();
    const AppBootPersistent& locations = settings.AppBootPersistent;
    // Has to come before the loop, which takes its package names from this strap info.
    settings.StrapInfo = DecodeStrapInfoFromServer(ReadFile(locations.BuildInStrapInfoFilePath));

    for (const auto& [name, version] : settings.StrapInfo.versionDic) {
        const auto package = PackageSystem::Get().GetOrCreatePackage(name);
        package->Initialize({.builtInRoot = locations.BuildInRoot,
                             .sandboxRoot = locations.SandboxRoot,
                             .decryptionServices = New<FileStreamDecryption>()});
        if (!package->ActiveManifest()) throw Error("the package {} is not built in", name);
    }
    ServiceAssetMgr::ServeTables();
}

}  // namespace diorama

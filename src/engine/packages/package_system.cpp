/*
 * Loads assets and scenes by address from the packages, with the built-in resources as a fallback
 * for plain files. An asset load first has DownloadNeeds gather the bundles of the asset and its
 * dependencies, waits for them frame by frame, and only then loads. What it loads stays referenced
 * in `kept_` until UnloadUnusedAssets.
 */
#include "engine/packages/package_system.h"

#include <set>

#include "base/global.h"
#include "base/log.h"

namespace engine {
namespace {

constexpr int kParallelDownloads = 5;

/// Starts a load, and has its failure logged: callers seldom look at more than the status.
template <class Load>
Ref<Load> Begin(const Ref<Load>& load, int priority) {
    load->OnCompleted({load, [&self = *load] {
                           if (!self.Succeeded()) Log::Error("{}", self.LastError());
                       }});
    load->Start(priority);
    return load;
}

struct Instance {
    Ref<PackageSystem> system = New<PackageSystem>();
};

}  // namespace

class PackageSystem::AssetLoad final : public AssetHandle {
public:
    AssetLoad(std::string address, const TypeInfo& type) : AssetHandle(std::move(address), type) {}

private:
    Routine Run() override {
        PackageSystem& packages = Get();
        // Null means that there is nothing to wait for, and the load goes on in the same step.
        if (const auto download = packages.DownloadNeeds(AssetPath())) {
            while (!Ready(*download)) co_yield WaitForNextFrame();
            if (!download->Succeeded())
                throw AssetError("{}: {}", AssetPath(), download->LastError());
        }
        asset_ = packages.Load(AssetPath(), type_);
        // This reference keeps the asset alive even after its handle is gone.
        packages.kept_.insert(asset_);
    }
};

PackageSystem& PackageSystem::Get() {
    return *Global<Instance>::Get().system;
}

Ref<ResourcePackage> PackageSystem::GetOrCreatePackage(std::string_view name) {
    if (const auto existing = TryGetPackage(name)) return existing;
    return packages_.emplace_back(New<ResourcePackage>(std::string(name)));
}

Ref<ResourcePackage> PackageSystem::TryGetPackage(std::string_view name) const {
    for (const Ref<ResourcePackage>& package : packages_) {
        if (package->Name() == name) return package;
    }
    return nullptr;
}

Ref<ResourcePackage> PackageSystem::PackageOf(std::string_view file) const {
    // The packages are asked in list order, and the first that has the file wins.
    for (const Ref<ResourcePackage>& package : packages_) {
        if (package->Find(file)) return package;
    }
    return nullptr;
}

std::optional<std::string> PackageSystem::FullAddress(std::string_view address) {
    const auto file = Locate(address);
    if (!file || !PackageOf(*file)) return std::nullopt;
    // Puts the part from "#" on back after the file. Without one, find gives npos, which min turns
    // into the size, so that substr gives an empty text instead of throwing.
    return *file + std::string(address.substr(std::min(address.find('#'), address.size())));
}

Ref<AssetHandle> PackageSystem::LoadAssetAsync(std::string address, const TypeInfo& type,
                                               int priority) {
    return Begin(New<AssetLoad>(std::move(address), type), priority);
}

Ref<SceneHandle> PackageSystem::LoadSceneAsync(std::string address, LoadMode mode, int priority) {
    return Begin(New<SceneHandle>(std::move(address), mode), priority);
}

Ref<AsyncOperation> PackageSystem::DownloadNeeds(std::string_view address) {
    const auto downloader = New<ResourceDownloader>(kParallelDownloads, DownloadOptions());
    std::set<const PackageAsset*> seen;
    // A work list instead of recursion. If A needs B and C, and B needs A, the visits are A, C, B;
    // the second A is in `seen` already, so a cycle ends.
    for (std::vector<std::string_view> pending{address}; !pending.empty();) {
        const auto file = Locate(pending.back());
        pending.pop_back();
        const Ref<ResourcePackage> package = file ? PackageOf(*file) : nullptr;
        const PackageAsset* asset = package ? package->Find(*file) : nullptr;
        // An address that no package holds is passed over here without an error.
        if (!asset || !seen.insert(asset).second) continue;
        downloader->Add(package->files_, package->BundleOf(*asset));
        pending.insert(pending.end(), asset->dependencies.begin(), asset->dependencies.end());
    }
    if (downloader->TotalDownloadCount() == 0) return nullptr;
    downloader->BeginDownload();
    return downloader;
}

void PackageSystem::UnloadUnusedAssets() {
    // Drops only the references held here: an asset that something else still refers to lives on.
    // Closed bundles are opened again by the next read that needs them.
    kept_.clear();
    for (const Ref<ResourcePackage>& package : packages_) {
        if (package->files_) package->files_->CloseBundles();
    }
}

bool PackageSystem::HasFile(const std::string& file) {
    // ReadBytes must ask in the same order, packages first, or the two could speak of different
    // files.
    return PackageOf(file) || BuiltInResources().HasFile(file);
}

std::string PackageSystem::ReadBytes(const std::string& file) {
    const Ref<ResourcePackage> package = PackageOf(file);
    return package ? package->ReadBytes(file) : BuiltInResources().ReadBytes(file);
}

}  // namespace engine

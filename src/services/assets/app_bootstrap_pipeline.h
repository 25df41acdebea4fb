#pragma once

#include "services/assets/boot_strap_settings.h"

namespace diorama {

/// Brings up the asset packages at a cold start: it chooses their versions, gives each a manifest,
/// and then asks the server in the background for versions to use at the next start.
///
///     AppBootstrapPipeline::AppVersionLoad();
///     co_await New<AppBootstrapPipeline>()->InitializeAssetSystem(New<AppBootstrapContext>());
///
/// A step that gives a text gives its error, or nothing if all went well.
class AppBootstrapPipeline final : public Object {
public:
    using Context = Ref<AppBootstrapContext>;

    /// Whether a start waits for the server and uses its versions at once. Off at first.
    static bool& IsImmediately();

    /// Must come first: a stored strap info counts only for the app version that stored it.
    static void AppVersionLoad();

    /// The steps below, in order. Fails with the context's `fatalError` if the app cannot start.
    Task<> InitializeAssetSystem(Context context);

    static Task<> TaskAppFootPrintCheckAsync();
    Task<std::string> CompositeUpdateStrapInfo1(Context context);
    Task<std::string> CompositeUpdatePkgManifest(Context context);
    Task<> TaskUpdateManifestSilentAsync(Context context);

    /// Stores the server's strap info for the next start, and tells whether that worked.
    static Task<bool> UpdateRemoteStrapInfo2Save();
    Task<std::string> TaskQueryRemoteStrapInfoAndSaveAsync(Context context);
    static Task<> SaveStrapInfoAsync(StrapInfo strapInfo);

    /// Prepares the download of all that carries one of `tags`, and gives the number of files.
    int TaskCreateDownloader(const Context& context) const;
    Task<std::string> TaskDownloadingFileAsync(Context context);

    /// As the server counts platforms.
    static constexpr int GetPlatform() { return 1; }

    /// Only the project package could be run straight from its sources.
    static bool IsCanSimulatorMode(std::string_view pkgName);

    /// The addresses at which a package would hold a code module and its patch.
    static std::string GetDllNameKey(std::string_view dllName);
    static std::string GetPatchNameKey(std::string_view dllName);

    /// Makes the node "GameLaunch" with the component "GameLaunchRefactor", for an embedder that
    /// links in a launcher of its own. Fails if there is no such class.
    static Task<> TaskCreateLaunchObjectAsync();

    std::vector<std::string> tags{"PreDownload"};

private:
    Task<std::string> UseImmediateMode(Context context);
    Task<std::string> TaskQueryRemoteStrapInfoFileAsync(Context context);
    Task<> TaskPackageInitializeAsync();
    Task<std::string> TaskUpdatePackageManifestAsync();
};

}  // namespace diorama

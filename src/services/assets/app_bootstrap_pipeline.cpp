/*
 * Takes the app from a cold start to usable asset packages. It clears what another build stored,
 * chooses a strap info (the package versions and where they come from), creates the packages and
 * gets each a manifest. The steps share one AppBootstrapContext: they fill in what came from the
 * server, the cache or the app itself, and a text in `fatalError` ends the start. Outside
 * immediate mode the server is asked in the background, and its answer is stored for the next
 * start.
 */
#include "services/assets/app_bootstrap_pipeline.h"

#include "base/global.h"
#include "base/log.h"
#include "bridge/http_request.h"
#include "bridge/stop_watch_helper.h"
#include "engine/packages/package_system.h"
#include "services/assets/app_boot_foot_print.h"
#include "services/assets/asset_loading.h"
#include "services/assets/bundle_stream.h"
#include "services/assets/game_query_services.h"
#include "services/assets/host_server_url_helper.h"
#include "services/assets/running_app.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

using engine::AsyncOperation;
using engine::PackageSystem;

constexpr int kMaxTimeSliceMs = 30;
// 5 MiB, as 5 * 1024 * 1024.
constexpr std::uint64_t kBreakpointResumeFileSize = 5'242'880;
constexpr int kManifestTimeout = 60;
constexpr int kBackgroundManifestTimeout = 10;
constexpr int kParallelDownloads = 5;
constexpr int kDownloadRetries = 2;
constexpr std::string_view kCodeModuleFolder = "Assets/LocalShare/Code/";

const AppBootPersistent& Locations() {
    return AppBootStrapSettingData::Get().AppBootPersistent;
}

/// Sets `target` to what `read` gives, or else tells why not.
template <class Read>
std::string Query(std::optional<StrapInfo>& target, Read read) {
    // The target is set only when the info was read and is usable, so callers can test the
    // optional itself. An Error thrown by `read` becomes the returned text.
    try {
        StrapInfo info = read();
        if (!info.IsUsable()) return "the strap info lacks a content root or a version";
        target = std::move(info);
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

StrapInfo ReadCachedStrapInfo() {
    auto info = FromJsonText<StrapInfo>(ReadFile(Locations().SandboxStrapInfoFilePath));
    // SaveStrapInfoAsync stamps the app version that is compared here. After an app update the two
    // differ, so the file is deleted and the Error makes the caller fall back to the built-in
    // info.
    if (info.appVersion == RunningApp::Get().VersionText()) return info;
    Locations().DeleteSandBoxStrapInfo();
    throw Error("缓存中的strapinfo版本与当前版本不匹配");
}

StrapInfo ReadBuiltInStrapInfo() {
    return DecodeStrapInfoFromServer(ReadFile(Locations().BuildInStrapInfoFilePath));
}

/// Chooses what an earlier start stored, or else what the app came with.
std::string UserNoImmediateMode(AppBootstrapContext& context) {
    // The result is dropped on purpose: a first start has no cached info, and that is no error as
    // long as the built-in one can be read.
    Query(context.FromCache, ReadCachedStrapInfo);
    const std::string builtInError = Query(context.FromStream, ReadBuiltInStrapInfo);
    context.StrapInfo = context.FromCache ? context.FromCache : context.FromStream;
    // Only the lack of both sources is fatal, and the reason given is that of the built-in one,
    // the last resort.
    if (!context.StrapInfo) context.fatalError = builtInError;
    return context.fatalError;
}

void CreatePackages(const StrapInfo& strapInfo) {
    engine::OperationSystem::Get().maxTimeSliceMs = kMaxTimeSliceMs;
    // The project package may also be listed in `versionDic`; the get-or-create call then finds it
    // instead of making a second.
    PackageSystem::Get().GetOrCreatePackage(strapInfo.projectPackageName);
    for (const auto& [name, version] : strapInfo.versionDic) {
        PackageSystem::Get().GetOrCreatePackage(name);
    }
}

engine::PackageParameters HostModeParameters(std::string_view packageName) {
    const std::string url = HostServerUrlHelper::GetHostServerURL(packageName);
    return {.builtInRoot = Locations().BuildInRoot,
            .sandboxRoot = Locations().SandboxRoot,
            .breakpointResumeFileSize = kBreakpointResumeFileSize,
            .remoteServices = New<RemoteServices>(url, url),
            .buildinQueryServices = New<GameQueryServices>(),
            .decryptionServices = New<FileStreamDecryption>(),
            .customServer = HostServerUrlHelper::IsPkgIsCustomMode(packageName)};
}

/// For steps whose failure must neither stop the start nor count as an error.
Task<> Tolerate(Task<> step) {
    // Only an Error is turned into a warning; an exception of another type still reaches whoever
    // awaits this.
    try {
        co_await step;
    } catch (const Error& error) {
        Log::Warning("{}", error.what());
    }
}

// Waits for the operations as a group and gives their joint error, which is empty if none failed.
Task<std::string> ErrorsOf(std::vector<Ref<AsyncOperation>> operations) {
    const auto all =
        engine::StartOperation<engine::WaitAllCompleteOperations>(std::move(operations));
    co_await all->GetTask();
    co_return all->LastError();
}

}  // namespace

// The mode is shared by the whole process, so it has to be set before InitializeAssetSystem, whose
// steps read it as they run.
bool& AppBootstrapPipeline::IsImmediately() {
    struct Mode {
        bool immediate = false;
    };
    return Global<Mode>::Get().immediate;
}

void AppBootstrapPipeline::AppVersionLoad() {
    Guarded([] { RunningApp::Get().Load(); });
}

Task<> AppBootstrapPipeline::InitializeAssetSystem(Context context) {
    co_await TaskAppFootPrintCheckAsync();
    co_await CompositeUpdateStrapInfo1(context);
    if (!context->fatalError.empty()) throw Error(context->fatalError);

    // Published before the packages are set up, because code outside this context, such as
    // IsCanSimulatorMode, reads the chosen info from the settings.
    AppBootStrapSettingData::Get().StrapInfo = context->StrapInfo.value();
    AppBootStrapSettingData::Get().Context = context;
    co_await CompositeUpdatePkgManifest(context);

    // Also after a failure: what the server says may let the next start succeed.
    if (!IsImmediately()) TaskUpdateManifestSilentAsync(context);
    // Tables are served only past this point, once each package has a valid manifest.
    if (!context->fatalError.empty()) throw Error(context->fatalError);
    ServiceAssetMgr::ServeTables();
}

Task<> AppBootstrapPipeline::TaskAppFootPrintCheckAsync() {
    AppBootFootPrint footPrint;
    footPrint.Load();
    // While a developer's server is set this is dirty at each start, so the stored strap info is
    // dropped each time and the start uses the built-in or the server's.
    if (!footPrint.IsDirty()) co_return;
    // In this order, a kill between the two cannot leave the old strap info looking current.
    Locations().DeleteSandBoxStrapInfo();
    footPrint.Coverage();
}

// The returned text is for callers that run this step alone. InitializeAssetSystem goes by
// `fatalError`, which stays empty as long as some strap info was found.
Task<std::string> AppBootstrapPipeline::CompositeUpdateStrapInfo1(Context context) {
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit", "StrapInfo");
    const std::string error =
        IsImmediately() ? co_await UseImmediateMode(context) : UserNoImmediateMode(*context);
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit", "StrapInfo");
    co_return error;
}

Task<std::string> AppBootstrapPipeline::UseImmediateMode(Context context) {
    const std::string error = co_await TaskQueryRemoteStrapInfoFileAsync(context);
    // If the server cannot be used, the start goes on as in the other mode, with the cached or
    // built-in info, and the server's error is dropped.
    if (!error.empty()) co_return UserNoImmediateMode(*context);
    context->StrapInfo = context->FromServer;
    // Not awaited, and a failure is only logged: this start already has its versions, and the file
    // matters only to later ones.
    Tolerate(SaveStrapInfoAsync(*context->FromServer));
    co_return {};
}

Task<std::string> AppBootstrapPipeline::TaskQueryRemoteStrapInfoFileAsync(Context context) {
    const auto reply = co_await HttpRequest::HttpGetRequestAsync(
        ServerPath::kGetMaterialVersionTarget,
        {{"platform", GetPlatform()}, {"unity_version", RunningApp::Get().VersionText()}});
    if (!reply->IsValid()) {
        co_return fmt::format("{} 请求错误,code={}", ServerPath::kGetMaterialVersionTarget,
                              reply->Error().code);
    }
    // The reply is decoded inside the lambda, so a malformed one comes back as an error text too,
    // and `FromServer` stays unset.
    co_return Query(context->FromServer,
                    [&] { return DecodeStrapInfoFromServer(reply->ToResultString()); });
}

// What counts is whether the manifests are valid in the end, not whether the update worked.
// Without a network the update may fail, yet the start goes on if each package still has a valid
// manifest from before; the error is then returned without being fatal.
Task<std::string> AppBootstrapPipeline::CompositeUpdatePkgManifest(Context context) {
    CreatePackages(context->StrapInfo.value());
    co_await TaskPackageInitializeAsync();
    const std::string error = co_await TaskUpdatePackageManifestAsync();

    Ref<engine::ResourcePackage> invalid;
    // On failure this names the package through `invalid`, which the message below needs.
    if (CheckAllPkgManifestValid(invalid)) co_return error;
    context->fatalError = fmt::format(
        "SW CompositeUpdatePkgManifest： 清单 {} 本地和远程都初始化失败了,无法启动；原因：{}",
        invalid->Name(), error);
    co_return context->fatalError;
}

Task<> AppBootstrapPipeline::TaskPackageInitializeAsync() {
    std::vector<Task<>> initializations;
    for (const auto& package : PackageSystem::Get().Packages()) {
        // Each initialization is wrapped on its own, so one that fails leaves the others running.
        // Whether the package can be used is settled later by the check of the manifests.
        initializations.push_back(
            Tolerate(InitializePackageAwaitable(package, HostModeParameters(package->Name()))));
    }
    co_await WhenAll(std::move(initializations));
}

Task<std::string> AppBootstrapPipeline::TaskUpdatePackageManifestAsync() {
    // The updates are all started before the first wait, so they run side by side and a slow
    // package does not hold back the rest.
    std::vector<Ref<AsyncOperation>> updates;
    for (const auto& package : PackageSystem::Get().Packages()) {
        updates.push_back(package->UpdatePackageManifestAsync(
            PackageVersionHelper::GetRecentVersion(package->Name()), kManifestTimeout));
    }
    const std::string errors = co_await ErrorsOf(std::move(updates));
    co_return errors.empty() ? errors : "SW 清单更新失败，失败的原因是" + errors;
}

// The context is taken by value, which keeps it alive while this runs on after
// InitializeAssetSystem has returned.
Task<> AppBootstrapPipeline::TaskUpdateManifestSilentAsync(Context context) {
    co_await TaskQueryRemoteStrapInfoFileAsync(context);
    const auto& server = context->FromServer;
    // Ends here if the server gave nothing usable or names what is already in use, so the stored
    // file is left as it is.
    if (!server || !context->StrapInfo || server->IsEquals(*context->StrapInfo)) co_return;

    std::vector<Ref<AsyncOperation>> downloads;
    for (const auto& [package, version] :
         context->StrapInfo->PackagesNeedDownloadManifest(*server)) {
        downloads.push_back(
            package->DownloadPackageManifestAsync(version, kBackgroundManifestTimeout));
    }
    // A manifest that did not come is fetched by the next start.
    co_await ErrorsOf(std::move(downloads));
    // Saved after the downloads have ended, so a kill in between leaves the old strap info in
    // place for the next start.
    co_await Tolerate(SaveStrapInfoAsync(*server));
}

Task<bool> AppBootstrapPipeline::UpdateRemoteStrapInfo2Save() {
    try {
        // Works on a pipeline and a context of its own, so the versions that the running app has
        // chosen do not change.
        const std::string error =
            co_await New<AppBootstrapPipeline>()->TaskQueryRemoteStrapInfoAndSaveAsync(
                New<AppBootstrapContext>());
        co_return error.empty();
    } catch (const Error&) {
        co_return false;
    }
}

Task<std::string> AppBootstrapPipeline::TaskQueryRemoteStrapInfoAndSaveAsync(Context context) {
    const std::string error = co_await TaskQueryRemoteStrapInfoFileAsync(context);
    if (error.empty()) co_await SaveStrapInfoAsync(*context->FromServer);
    co_return error;
}

// The parameter is a copy, so the stamp does not reach the caller's info. Without the stamp the
// next start would take the file for that of another app version and delete it.
Task<> AppBootstrapPipeline::SaveStrapInfoAsync(StrapInfo strapInfo) {
    strapInfo.appVersion = RunningApp::Get().VersionText();
    WriteFileAtomically(Locations().SandboxStrapInfoFilePath, ToJsonText(strapInfo));
    co_return;
}

int AppBootstrapPipeline::TaskCreateDownloader(const Context& context) const {
    const auto downloader = CreateResourceDownloaderEx(tags, kParallelDownloads, kDownloadRetries);
    const int count = downloader ? downloader->TotalDownloadCount() : 0;
    // With nothing to download the context keeps the downloader it had, so callers should go by
    // the returned count.
    if (count > 0) context->DownloaderOperation = downloader;
    return count;
}

Task<std::string> AppBootstrapPipeline::TaskDownloadingFileAsync(Context context) {
    const auto downloader = context->DownloaderOperation;
    // Having no prepared download counts as success, so this may be called even when
    // TaskCreateDownloader gave 0.
    if (!downloader) co_return {};
    downloader->BeginDownload();
    co_await downloader->GetTask();
    co_return downloader->LastError();
}

// Reads the settings, so the answer means something only after InitializeAssetSystem has stored
// the strap info there.
bool AppBootstrapPipeline::IsCanSimulatorMode(std::string_view pkgName) {
    return pkgName == AppBootStrapSettingData::Get().StrapInfo.projectPackageName;
}

// "Game" gives "Assets/LocalShare/Code/Game.dll.bytes", so the name is passed without its
// extension.
std::string AppBootstrapPipeline::GetDllNameKey(std::string_view dllName) {
    return fmt::format("{}{}.dll.bytes", kCodeModuleFolder, dllName);
}

std::string AppBootstrapPipeline::GetPatchNameKey(std::string_view dllName) {
    return fmt::format("{}{}.patch.bytes", kCodeModuleFolder, dllName);
}

Task<> AppBootstrapPipeline::TaskCreateLaunchObjectAsync() {
    // The class is looked up by name before the node is made, so a failure leaves no empty
    // "GameLaunch" node behind.
    const TypeInfo* launcher = TypeInfo::Find("GameLaunchRefactor");
    if (!launcher) throw Error("gameLaunchType 异常");
    engine::Node::Create("GameLaunch")->AddComponent(*launcher);
    co_return;
}

}  // namespace diorama

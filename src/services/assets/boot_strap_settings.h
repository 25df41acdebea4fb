#pragma once

#include <functional>
#include <optional>

#include "services/assets/strap_info.h"

namespace diorama {

/// Where the bootstrap's files are.
struct AppBootPersistent {
    /// In the platform's folders.
    AppBootPersistent();

    Path BuildInRoot;
    Path SandboxRoot;
    Path BuildInStrapInfoRoot = BuildInRoot / "AppBootStrapInfo";
    Path BuildInStrapInfoFilePath = BuildInStrapInfoRoot / "StrapInfo.json";  ///< A server's reply.
    Path SandboxStrapInfoRoot = SandboxRoot / "AppBootStrapInfo";
    Path SandboxStrapInfoFilePath = SandboxStrapInfoRoot / "StrapInfo.json";  ///< A StrapInfo.
    Path SandboxAppFootPrintFilePath = SandboxRoot / "AppBootPrintFoot.bytes";

    /// A missing file is no error.
    void DeleteSandBoxStrapInfo() const;
};

/// The results of one run of the bootstrap.
struct AppBootstrapContext final : Object {
    /// The one that was chosen, and the candidates.
    std::optional<diorama::StrapInfo> StrapInfo;
    std::optional<diorama::StrapInfo> FromServer;
    std::optional<diorama::StrapInfo> FromCache;
    std::optional<diorama::StrapInfo> FromStream;

    std::string fatalError;  ///< Set when the start cannot go on.
    Ref<engine::ResourceDownloader> DownloaderOperation;
};

/// What the bootstrap settled on. It stays so until the next start.
struct AppBootStrapSettingData {
    static AppBootStrapSettingData& Get();

    diorama::StrapInfo StrapInfo;
    Ref<AppBootstrapContext> Context;
    diorama::AppBootPersistent AppBootPersistent;
};

struct PackageVersionHelper {
    static std::string GetRecentVersion(std::string_view pkgName) {
        return AppBootStrapSettingData::Get().StrapInfo.GetPkgVersion(pkgName);
    }
};

/// What the host's settings say about packages.
struct AssetPackageConfig {
    /// "assetDebugServer": a developer's content server, as "host:port" or "host:port|host:port".
    static std::string DebugServer();

    /// "bundleKey": from 0 to 255. Throws Error if it is anything else.
    static std::uint8_t BundleKey();
};

}  // namespace diorama

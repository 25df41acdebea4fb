/*
 * Builds the address that a package is downloaded from: a host, a platform folder, and then a
 * package name or app version. The host is the strap info's cdnRoot unless a developer's override
 * names another for that package. CustomHost decides this for both public queries and caches the
 * override globally. The project package's name is a key in that cache, so the strap info has to
 * be settled before the first query.
 */
#include "services/assets/host_server_url_helper.h"

#include "base/global.h"
#include "kit/share_preference_bridge.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/running_app.h"

namespace diorama {
namespace {

#if defined(__ANDROID__)
constexpr std::string_view kPlatformFolder = "android";
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
constexpr std::string_view kPlatformFolder = "ios";
#elif defined(__wasm__)
constexpr std::string_view kPlatformFolder = "WebGL";
#else
constexpr std::string_view kPlatformFolder = "PC";
#endif

constexpr std::string_view kOtherPackages = "All";

using PackageHostMap = OrderedMap<std::string, std::string>;

const StrapInfo& Strap() {
    return AppBootStrapSettingData::Get().StrapInfo;
}

bool OverrideSwitchedOn() {
    return SharePreferenceBridge::GetBoolean("asset_bundle_open_key", false);
}

std::optional<PackageHostMap> ReadOverride() {
    const bool switchedOn = OverrideSwitchedOn();
    // The switch in the preferences takes precedence; the host's setting counts only while it is
    // off.
    const std::string text =
        switchedOn ? HostServerUrlHelper::DebugIp() : AssetPackageConfig::DebugServer();
    if (!switchedOn && text.empty()) return std::nullopt;
    if (IsBlank(text)) throw Error("自定制服务器地址状态下，必须指定正确的url：{}", text);

    PackageHostMap hosts;
    const std::vector<std::string> parts = Split(text, '|');
    if (parts.size() > 2) return hosts;
    // For "a:80|b:80" the project package gets host a and the others host b. An empty part leaves
    // its side without an override.
    if (!parts[0].empty()) hosts[Strap().projectPackageName] = "http://" + parts[0];
    if (parts.size() == 2 && !parts[1].empty()) hosts[kOtherPackages] = "http://" + parts[1];
    return hosts;
}

/// Null unless the package is overridden.
const std::string* CustomHost(std::string_view pkgName) {
    struct Cache {
        std::optional<PackageHostMap> hosts;
    };
    auto& hosts = Global<Cache>::Get().hosts;
    // A map is kept once it has been read; while there is no override, each call looks for one
    // again.
    if (!hosts) hosts = ReadOverride();
    if (!hosts) return nullptr;
    return hosts->Find(pkgName == Strap().projectPackageName ? pkgName : kOtherPackages);
}

}  // namespace

std::string HostServerUrlHelper::GetHostServerURL(std::string_view pkgName) {
    const std::string* custom = CustomHost(pkgName);
    const std::string root =
        fmt::format("{}/{}", custom ? *custom : Strap().cdnRoot, kPlatformFolder);
    if (pkgName != Strap().projectPackageName) return fmt::format("{}/{}", root, pkgName);
    // On a PC the project package's address ends in PC and the version, or in PC alone when
    // overridden; another package's ends in PC and its own name either way.
    return custom ? root : fmt::format("{}/{}", root, RunningApp::Get().VersionText());
}

bool HostServerUrlHelper::IsPkgIsCustomMode(std::string_view pkgName) {
    return CustomHost(pkgName) != nullptr;
}

std::string HostServerUrlHelper::DebugIp() {
    return OverrideSwitchedOn() ? SharePreferenceBridge::GetString("asset_bundle_ip", "") : "";
}

}  // namespace diorama

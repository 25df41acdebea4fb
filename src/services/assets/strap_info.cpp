#include "services/assets/strap_info.h"

#include <algorithm>

#include "engine/packages/package_system.h"
#include "services/assets/package_names.h"
#include "services/assets/running_app.h"

namespace diorama {
namespace {

struct PackageLevels {
    struct Level {
        std::string CDNRoot;
        FIELDS(CDNRoot)
    };

    Level pkgLevel;
    FIELDS(pkgLevel)
};

struct StrapReply {
    Json materials;
    std::optional<std::int64_t> version;
    FIELDS((materials, "target_material_list"), version)
};

/// The server sends some objects as a string of JSON.
Json Unwrapped(const Json& json) {
    return json.is_string() ? ParseJson(TextOf(json)) : json;
}

StrapInfo Decode(std::string_view text) {
    const auto reply =
        IsBlank(text) ? StrapReply() : FromJson<StrapReply>(Unwrapped(ParseJson(text)));
    const std::string version = reply.version ? std::to_string(*reply.version) : "";

    StrapInfo info{.projectPackageName = std::string(kProjectPackage),
                   .appVersion = RunningApp::Get().VersionText(),
                   .cdnRoot = FromJson<PackageLevels>(Unwrapped(reply.materials)).pkgLevel.CDNRoot};
    info.versionDic[kResourcePackage] = version;
    info.versionDic[kRawFilePackage] = version;
    info.versionDic[kProjectPackage] = kProjectPackageVersion;
    return info;
}

}  // namespace

bool StrapInfo::IsEquals(const StrapInfo& other) const {
    const auto sameThere = [&](const auto& entry) {
        const std::string* version = other.versionDic.Find(entry.first);
        return version && *version == entry.second;
    };
    return appVersion == other.appVersion && std::ranges::all_of(versionDic, sameThere) &&
           cdnRoot == other.cdnRoot && projectPackageName == other.projectPackageName;
}

OrderedMap<Ref<engine::ResourcePackage>, std::string> StrapInfo::PackagesNeedDownloadManifest(
    const StrapInfo& other) const {
    OrderedMap<Ref<engine::ResourcePackage>, std::string> changed;
    for (const auto& [name, version] : other.versionDic) {
        const std::string* own = versionDic.Find(name);
        if (own && *own == version) continue;
        changed[engine::PackageSystem::Get().GetOrCreatePackage(name)] = version;
    }
    return changed;
}

bool StrapInfo::IsUsable() const {
    const auto plain = [](const auto& entry) {
        return engine::IsPlainFileName(entry.first) && engine::IsPlainFileName(entry.second);
    };
    return !cdnRoot.empty() && versionDic.contains(projectPackageName) &&
           std::ranges::all_of(versionDic, plain);
}

StrapInfo DecodeStrapInfoFromServer(std::string_view text) {
    try {
        return Decode(text);
    } catch (const JsonError&) {
        // An object that was quoted without proper escaping. This comes second, as it also breaks
        // the escapes that are meant.
        return Decode(ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", ""), "\"{", "{"), "}\"", "}"));
    }
}

}  // namespace diorama

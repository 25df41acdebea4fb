#pragma once

#include <string>

#include "base/record.h"
#include "engine/packages/resource_package.h"

namespace diorama {

/// Which version of each package the app runs with, and where their content is served from.
struct StrapInfo {
    std::string projectPackageName;
    std::string appVersion;  ///< The app for which the record was made.
    std::string cdnRoot;
    OrderedMap<std::string, std::string> versionDic;  ///< By package; the resource package first.

    FIELDS(projectPackageName, appVersion, cdnRoot, versionDic)

    /// Empty for a package that is not listed.
    std::string GetPkgVersion(std::string_view packageName) const {
        return versionDic.Get(packageName);
    }

    /// Packages that only `other` lists make no difference.
    bool IsEquals(const StrapInfo& other) const;

    /// The packages that are new in `other` or have another version there, with that version. Those
    /// that do not exist yet are created.
    OrderedMap<Ref<engine::ResourcePackage>, std::string> PackagesNeedDownloadManifest(
        const StrapInfo& other) const;

    /// Whether a start could use it: it has a root, and names and versions that are fit for paths.
    bool IsUsable() const;
};

/// From the server's reply, or the built-in file, which has the same form. A text that holds
/// nothing gives a record that is not usable; one that is not JSON throws JsonError.
StrapInfo DecodeStrapInfoFromServer(std::string_view text);

}  // namespace diorama

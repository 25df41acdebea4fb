#pragma once

#include <map>
#include <optional>

#include "engine/packages/async_operation.h"
#include "engine/packages/package_manifest.h"
#include "engine/packages/package_services.h"
#include "engine/platform/web_request.h"

namespace engine {

enum class BundleLoadMode { FromBuiltIn, FromCache, FromRemote };

/// Where a bundle is now.
struct BundleInfo {
    BundleLoadMode loadMode = BundleLoadMode::FromRemote;
    Path path;  ///< Empty if it is only on the server.
};

struct DownloadOptions {
    int retries = 2;
    int timeout = 60;  ///< Seconds.
};

/// The files of one package: those built into the app, its download cache, and its server.
///
/// A download enters the cache only when it is whole and checked, by a rename, so the app may be
/// killed at any moment. A cached file that proves damaged all the same is deleted.
class PackageFiles : public Object {
public:
    /// Throws Error if the name could lead out of the roots.
    PackageFiles(std::string packageName, PackageParameters parameters);

    const PackageParameters& Parameters() const { return parameters_; }

    /// The manifest that was saved as the active one, else the one that the app came with.
    std::optional<PackageManifest> LoadActiveManifest() const;
    void SaveActiveVersion(std::string_view version) const;

    /// That version's manifest, if it is built in or cached.
    std::optional<PackageManifest> LoadManifest(std::string_view version) const;

    /// Checks a downloaded manifest, and caches it. Throws Error.
    PackageManifest StoreManifest(std::string_view version, std::string_view bytes) const;

    /// The request for one of the package's files. Throws Error if it has no server.
    WebRequest Request(std::string_view fileName, int attempt, int timeout) const;

    BundleInfo Locate(const PackageBundle& bundle) const;

    /// Starts the download of a bundle into the cache, or joins the one under way.
    Ref<AsyncOperation> Download(const PackageBundle& bundle, DownloadOptions options = {});

    /// The bytes of an asset; blocks to download its bundle if need be. Throws Error, naming the
    /// bundle.
    std::string Read(const PackageBundle& bundle, std::string_view address);

    void CloseBundles() { open_.clear(); }

private:
    class BundleDownload;

    PackageManifest ParseManifest(std::string_view version, std::string_view bytes) const;
    Path CachedPath(const PackageBundle& bundle) const;
    AssetBundle& Open(const PackageBundle& bundle, const Path& path);

    std::string name_;
    PackageParameters parameters_;
    Path builtIn_;
    Path sandbox_;
    std::map<std::string, std::unique_ptr<AssetBundle>> open_;
    std::map<std::string, Weak<AsyncOperation>> downloads_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "base/ref.h"
#include "engine/packages/asset_bundle.h"

namespace engine {

/// Where a package downloads from. Attempts alternate between the two addresses.
class IRemoteServices : public Object {
public:
    virtual std::string GetRemoteMainURL(std::string_view fileName) const = 0;
    virtual std::string GetRemoteFallbackURL(std::string_view fileName) const = 0;
};

/// Which files ship inside the app.
class IBuildinQueryServices : public Object {
public:
    virtual bool Query(std::string_view packageName, std::string_view fileName,
                       std::string_view fileCRC) = 0;
};

struct DecryptFileInfo {
    Path fileLoadPath;
    std::uint32_t contentCrc = 0;
};

/// How bundle files are opened, if they are not stored plainly.
class IDecryptionServices : public Object {
public:
    virtual std::unique_ptr<AssetBundle> LoadAssetBundle(const DecryptFileInfo& file) const = 0;
};

/// All but `builtInRoot` may be left out. The package's own folders lie in the two roots.
struct PackageParameters {
    Path builtInRoot;
    Path sandboxRoot;

    /// A download of a larger file goes on from where an earlier attempt, or run, was cut off.
    std::uint64_t breakpointResumeFileSize = UINT64_MAX;

    Ref<IRemoteServices> remoteServices;
    Ref<IBuildinQueryServices> buildinQueryServices;  ///< By default the folder is looked in.
    Ref<IDecryptionServices> decryptionServices;

    /// The server is a developer's, whose manifests change without a new version.
    bool customServer = false;
};

}  // namespace engine

// Any bytes as a manifest: they are refused, or every asset can be found and lies in a bundle whose
// name stays inside a folder.

#include "base/files.h"
#include "engine/packages/binary_format.h"
#include "engine/packages/package_manifest.h"

namespace engine {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    PackageManifest manifest;
    try {
        // Sealed here, or no input would get past the checksum.
        manifest = PackageManifest::Parse(Seal(PackageManifest::kMagic, {data, size}));
    } catch (const Error&) {
        return 0;
    }
    for (const PackageAsset& asset : manifest.assets) {
        if (manifest.Find(asset.address) != &asset) std::abort();
        PathInside("cache", manifest.bundles.at(asset.bundle).fileName);
    }
    return 0;
}

}  // namespace engine

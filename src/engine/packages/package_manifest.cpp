/*
 * Reads, checks, writes and searches the manifest of a package version. Parse unseals the bytes,
 * decodes them and validates the result, so a manifest it returns has plain file names, bundle
 * indexes in range and sorted addresses. Serialize does no such checks.
 */
#include "engine/packages/package_manifest.h"

#include <algorithm>

#include "engine/packages/binary_format.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileName = 200;

void Validate(const PackageManifest& manifest) {
    for (const PackageBundle& bundle : manifest.bundles) {
        if (!IsPlainFileName(bundle.fileName)) {
            throw Error("\"{}\" is not a plain file name", bundle.fileName);
        }
    }
    const PackageAsset* previous = nullptr;
    for (const PackageAsset& asset : manifest.assets) {
        // No load can name it: the manifest is damaged or was not made by the packer.
        if (asset.address.empty()) {
            throw Error("the package {} names an asset with an empty address",
                        manifest.packageName);
        }
        // With 3 bundles the valid indexes are 0 to 2.
        if (asset.bundle >= manifest.bundles.size()) {
            throw Error("{} is in no bundle", asset.address);
        }
        // Find searches by halves and needs this order. As equal neighbours are refused too, an
        // address occurs once.
        if (previous && previous->address >= asset.address) {
            throw Error("{} is out of order", asset.address);
        }
        previous = &asset;
    }
}

}  // namespace

PackageManifest PackageManifest::Parse(std::string_view bytes) {
    PackageManifest manifest;
    BinaryReader reader(Unseal(kMagic, bytes));
    reader(manifest.packageName, manifest.version, manifest.bundles, manifest.assets);
    Validate(manifest);
    return manifest;
}

std::string PackageManifest::Serialize() const {
    BinaryWriter writer;
    // The order must match the one in Parse, as the bytes carry no member names.
    writer(packageName, version, bundles, assets);
    return Seal(kMagic, writer.bytes);
}

const PackageAsset* PackageManifest::Find(std::string_view address) const {
    const auto found = std::lower_bound(
        assets.begin(), assets.end(), address,
        [](const PackageAsset& asset, std::string_view wanted) { return asset.address < wanted; });
    // The search stops at the first address not below the wanted one: among "a" and "c", "b" lands
    // on "c" and gives null. The pointer is good only while `assets` is unchanged.
    return found != assets.end() && found->address == address ? &*found : nullptr;
}

std::string PackageManifest::FileName(std::string_view packageName, std::string_view version) {
    if (!IsPlainFileName(packageName) || !IsPlainFileName(version)) {
        throw Error("\"{}\" is not a valid version of package \"{}\"", version, packageName);
    }
    return fmt::format("{}_{}.manifest", packageName, version);
}

std::string CrcText(std::uint32_t crc) {
    // The zeros in front are kept: 255 gives "000000ff".
    return fmt::format("{:08x}", crc);
}

bool IsPlainFileName(std::string_view name) {
    constexpr std::string_view kAllowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    return !name.empty() && name.size() <= kMaxFileName && !name.starts_with('.') &&
           name.find_first_not_of(kAllowed) == std::string_view::npos;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace engine {

/// One file of a package. It is named for its content, so versions share what did not change.
struct PackageBundle {
    std::string fileName;
    std::uint64_t fileSize = 0;
    std::uint32_t fileCrc = 0;     ///< Of the file as it is stored: what a download must match.
    std::uint32_t contentCrc = 0;  ///< Of the unscrambled index, which has each asset's own.
    bool raw = false;              ///< The file is its one asset, as it is, for the host to open.
    std::vector<std::string> tags;

    void Transfer(auto& stream) { stream(fileName, fileSize, fileCrc, contentCrc, raw, tags); }
};

struct PackageAsset {
    std::string address;
    std::uint32_t bundle = 0;               ///< An index into the manifest's bundles.
    std::vector<std::string> dependencies;  ///< The addresses that it names, in any package.

    void Transfer(auto& stream) { stream(address, bundle, dependencies); }
};

/// What one version of a package holds.
struct PackageManifest {
    static constexpr std::string_view kMagic = "DMANIF01";

    std::string packageName;
    std::string version;
    std::vector<PackageBundle> bundles;
    std::vector<PackageAsset> assets;  ///< Sorted by address.

    /// Throws Error if the bytes are damaged or inconsistent, or name a file that is not plain.
    static PackageManifest Parse(std::string_view bytes);
    std::string Serialize() const;

    const PackageAsset* Find(std::string_view address) const;

    /// "ResourcePackage_12.manifest", wherever it lies. Throws Error if that is no plain name.
    static std::string FileName(std::string_view packageName, std::string_view version);
};

/// A checksum as the list of built-in files has it: eight hexadecimal digits.
std::string CrcText(std::uint32_t crc);

/// Whether the name is safe as one step of a path or a URL: letters, digits and "._-", and no
/// leading dot.
bool IsPlainFileName(std::string_view name);

}  // namespace engine

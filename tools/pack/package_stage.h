#pragma once

#include "pack/asset_table.h"

namespace pack {

/// One version of one package, whose bundles are objects of the cache under their own names.
struct BuiltPackage {
    engine::PackageManifest manifest;
    std::vector<bool> shipped;  ///< For each bundle: whether it is built into the app.
};

/// Bundles those of the assets that belong to the package, one bundle a folder. Only bundles that
/// the cache lacks are made.
BuiltPackage BuildPackage(std::string_view name, std::string version,
                          const AssetTable::Version& assets, std::uint8_t key,
                          const BuildCache& cache);

}  // namespace pack

#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "engine/packages/scrambling.h"
#include "pack/compiler.h"

namespace pack {

struct PackOptions {
    Path content;
    Path out;  ///< Gets the folders that docs/content.md describes; others in it are left alone.
    std::uint8_t key = engine::kDefaultBundleKey;
};

struct PackReport {
    /// Each starts with the file and the place. If there is one, the last good pack is left as is.
    std::vector<std::string> problems;
    /// What the jobs warned of, each after its source's path; they do not fail the pack.
    std::vector<std::string> warnings;
    std::size_t compiled = 0;  ///< Jobs that ran, rather than came from the cache.
    std::size_t assets = 0;
};

/// Brings the pack up to date with the content.
PackReport Pack(const PackOptions& options);

}  // namespace pack

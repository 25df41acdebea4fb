#pragma once

#include <vector>

#include "pack/build_cache.h"
#include "pack/source_tree.h"

namespace pack {

struct Compilation {
    std::vector<JobRecord> jobs;  ///< Those that succeeded, now or in an earlier run.
    std::size_t ran = 0;
    std::vector<std::string> problems;
};

/// Gives each source to its compiler, unless the cache has what that would make. `project` is the
/// folder that holds the compilers' code.
Compilation Compile(const SourceTree& content, const Rules& rules, const BuildCache& cache,
                    const Path& project);

}  // namespace pack

#pragma once

#include <map>
#include <vector>

#include "pack/build_cache.h"
#include "pack/rules.h"

namespace pack {

struct PlacedOutput {
    const JobRecord* job = nullptr;
    const Output* output = nullptr;
    Destination place;
};

/// The outputs of all jobs, put where the rules say. It points into the records that it is given.
struct AssetTable {
    using Version = std::map<std::string, PlacedOutput>;

    /// Notes as problems two outputs at one address, and references that nothing answers.
    AssetTable(const std::vector<JobRecord>& jobs, const Rules& rules);

    Version shipped;  ///< By address.
    Version updated;  ///< The same with the update folder laid over it.
    std::vector<std::string> problems;
};

}  // namespace pack

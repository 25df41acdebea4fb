#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pack {

/// Calls `work` for each index below `count`, on all cores. One that throws does not stop the
/// others; the messages come back in the order of their indexes.
std::vector<std::string> ParallelFor(std::size_t count,
                                     const std::function<void(std::size_t)>& work);

}  // namespace pack

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/assets.h"

namespace pack {

/// Compares the model of each floor prop that users place in rooms (one that can turn) with its
/// row: it must stand on the floor, its origin at its foot, and keep within its footprint.
/// Gives a warning for each that does not, after the model's source in `sources` (by address).
/// The packages must be mounted.
std::vector<std::string> CheckPropBounds(engine::AssetLibrary& library,
                                         const std::map<std::string, std::string>& sources);

}  // namespace pack

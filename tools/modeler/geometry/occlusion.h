#pragma once

#include "modeler/geometry/geometry.h"

namespace modeler {

/// For each vertex of `surface`, the share of its view that is blocked within `reach`: by
/// the surface itself and, if `ground` is set, by the plane y = 0.
std::vector<float> AmbientOcclusion(const Geometry& surface, float reach, bool ground);

}  // namespace modeler

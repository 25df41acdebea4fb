#pragma once

#include "modeler/geometry/geometry.h"

namespace modeler {

/// Collapses the edges of a closed surface that matter least, until about `triangles` are left.
/// Only positions are kept true.
void Decimate(Geometry& geometry, int triangles);

}  // namespace modeler

#pragma once

#include "modeler/geometry/geometry.h"

namespace modeler {

/// Collapses the edges of a closed surface that matter least, until about `triangles` are left,
/// and splits those that come out much longer than an even share of the area, as on a flat face.
/// Only positions are kept true. A surface of no more than `triangles` is left as it is.
void Decimate(Geometry& geometry, int triangles);

}  // namespace modeler

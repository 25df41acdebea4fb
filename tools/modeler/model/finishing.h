#pragma once

#include "modeler/geometry/geometry.h"
#include "modeler/source/source.h"

namespace modeler {

/// Does to the geometry of a part, in the part's own space, what its "uv2", "uv", "divide",
/// "paint", "deform", "faceted", "inside" and "twoSided" ask for, in that order.
void Finish(const Source& part, const std::vector<Geometry*>& geometries, const Tessellation&);

/// The box round all of them.
Bounds ExtentOf(const std::vector<Geometry*>& geometries);

}  // namespace modeler

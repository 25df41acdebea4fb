#pragma once

#include "modeler/geometry/curves.h"
#include "modeler/source/source.h"

namespace modeler {

/// The curve through a list of points, as its owner's "smooth" or "round" shapes it. A point has
/// `dimensions` numbers, and may have one more: the radius of its own corner, 0 for a sharp one.
Curve ReadCurve(const Source& owner, const Source& points, int dimensions, bool closed,
                const Tessellation& tessellation);

/// The flat figure that an object describes, if it has one of the keys "circle", "rect", "star",
/// "heart", "polygon", "line" and "arc".
std::optional<Curve> FindOutline(const Source& object, const Tessellation& tessellation);

/// Fails if there is none.
Curve ReadOutline(const Source& object, const Tessellation& tessellation);

}  // namespace modeler

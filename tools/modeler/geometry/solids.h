#pragma once

#include "modeler/geometry/curves.h"
#include "modeler/geometry/geometry.h"

// The shapes that models are made of. Each has texture coordinates from 0 to 1, laid so that a
// picture reads the right way round from outside, with its middle towards +z.

namespace modeler {

/// `puff` swells the two faces across each axis by that much.
Geometry RoundedBox(const Vector3& size, float radius, const Vector3& puff, const Tessellation&);

/// `squareness` runs from 0, an ellipsoid, to 1, nearly a box.
Geometry Superellipsoid(const Vector3& radii, float squareness, const Tessellation&);

/// The power of the norm whose unit ball is the superellipsoid.
float SuperellipsoidPower(float squareness);

/// The measure of length by which a superellipsoid of that power is a sphere.
float Norm(const Vector3& vector, float power);

/// A pillow, thin along y or z, with its sides drawn in by the share `pinch`.
Geometry Cushion(const Vector3& size, float pinch, const Tessellation&);

/// Turns a profile of radius (x) and height (y) about the y axis, evenly to both sides of +z.
Geometry Lathe(Curve profile, float degrees, const Tessellation&);

/// An outline made `depth` thick along z, its edges rounded by `bevel`. With no depth it is one
/// face, towards +z.
Geometry Extrusion(Curve outline, float depth, float bevel, const Tessellation&);

enum class Caps { Round, Flat, None };

struct TubeShape {
    Curve path;
    std::vector<float> radii;  ///< Spread evenly along the path.
    Curve section;             ///< For a radius of 1.
    Vector3 up = kForward;     ///< Where the section's y points at the start.
    Caps caps = Caps::Round;
};

Geometry Tube(const TubeShape& shape, const Tessellation&);

}  // namespace modeler

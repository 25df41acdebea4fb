#pragma once

#include "modeler/geometry/geometry.h"

// Ways to push a shape about. Axes are numbered 0, 1 and 2; `extent` is the shape's own.

namespace modeler {

/// Curls the axis `along` towards the axis `toward`, by `degrees` over the shape's whole length.
/// The origin stays where it is.
Warp Bend(const Bounds& extent, int along, int toward, float degrees);

/// Scales the cross-section along an axis, by factors spread evenly from one end to the other.
Warp Taper(const Bounds& extent, int along, std::vector<float> factors, const Vector3& axes);

Warp Twist(const Bounds& extent, int along, float degrees);

/// Moves what is near `center` by `offset`, fading to nothing at `radii`.
Warp Push(const Vector3& center, const Vector3& radii, const Vector3& offset);

/// Adds `offset` times a sine of the given wavelength along an axis.
Warp Wave(int along, float wavelength, const Vector3& offset);

/// Makes `count` pleats round the y axis, of a share of the radius that goes from `depth.x` at the
/// bottom to `depth.y` at the top.
Warp Pleats(const Bounds& extent, int count, const Vector2& depth);

Warp Lumps(float height, float size);

/// Lays the plane z = 0 on the +z side of a superellipsoid; z becomes the height above it.
Warp WrapOnto(const Vector3& center, const Vector3& radii, float power);

/// Lays the plane z = 0 all round a superellipsoid, as a map on a globe: x and y are the way
/// travelled from the middle of its +z side. The lower half is `below` times as tall.
Warp WrapRound(const Vector3& center, const Vector3& radii, float power, float below);

/// 1 at the centre of the unit ball, easing to 0 at its surface.
float Falloff(const Vector3& offset);

}  // namespace modeler

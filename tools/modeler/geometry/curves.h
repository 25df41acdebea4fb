#pragma once

#include <span>
#include <vector>

#include "modeler/geometry/tessellation.h"

namespace modeler {

/// Points joined by straight lines. An outline is a curve in the plane z = 0.
struct Curve {
    std::vector<Vector3> points;
    bool closed = false;

    /// Positive if it runs from +x towards +y.
    float SignedArea() const;

    /// With each corner replaced by an arc of its own radius, or the largest that fits.
    Curve Rounded(std::span<const float> radii, const Tessellation& tessellation) const;

    /// A spline through the points. Those whose `sharp` is set stay corners.
    Curve Smoothed(const std::vector<bool>& sharp, const Tessellation& tessellation) const;

    /// With points added so that no segment is longer than `length`.
    Curve Divided(float length, const Tessellation& tessellation) const;
};

/// The point of the unit circle at an angle from +x towards +y.
Vector2 OnCircle(float degrees);

/// Closed if it spans a whole turn.
Curve EllipseArc(const Vector2& radii, float from, float to, const Tessellation& tessellation);

/// The value at `t`, from 0 to 1, of a smooth function through evenly spaced values.
float SmoothThrough(std::span<const float> values, float t);

}  // namespace modeler

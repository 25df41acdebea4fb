#pragma once

#include <vector>

#include "base/math.h"

namespace modeler {

using namespace base;

/// What a figure is filled with: a colour for every point of the figure's own plane.
struct Paint {
    enum class Kind { Solid, Linear, Radial, Stripes, Checks, Dots, Tiles, Planks, Noise };

    Kind kind = Kind::Solid;
    std::vector<Vector4> colors;  ///< At least one.
    std::vector<float> stops;     ///< Where each colour of a gradient lies, from 0 to 1.
    Vector2 center;
    Vector2 direction{1, 0};  ///< Of the pattern's x axis.
    Vector2 size{1};          ///< A gradient's length or radii; a pattern's cell.
    float gap = 0;            ///< The width of joints; the radius of dots.
    Vector4 gapColor;
    float shift = 0;      ///< By what share of a cell each row is moved against the last.
    float variation = 0;  ///< How much cells differ in brightness.
    Vector2 period{1};    ///< What is random repeats at this distance, so that a picture tiles.

    /// Edges are smoothed over `pixel`, a pixel's width in the plane.
    Vector4 At(Vector2 point, float pixel) const;
};

}  // namespace modeler

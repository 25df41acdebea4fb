#pragma once

#include <string>

#include "modeler/geometry/curves.h"
#include "modeler/picture/paint.h"

namespace modeler {

enum class Blending {
    Over,
    Inside,  ///< Only where something is drawn already.
    Multiply,
    Erase,
};

/// How a figure is put on a raster. Lengths are in the figure's own plane.
struct Brush {
    Paint paint;
    float width = 0;  ///< Of a stroke along the outline; 0 fills it.
    float blur = 0;
    float opacity = 1;
    Blending blending = Blending::Over;
};

/// Pixels with straight alpha, the bottom row first.
class Raster {
public:
    explicit Raster(const Vector2Int& size) : size_(size), pixels_(size.x * size.y) {}

    const Vector2Int& Size() const { return size_; }

    void Draw(const Curve& figure, const Matrix4& toPixels, const Brush& brush);

    /// Puts on it another raster of the same size.
    void Draw(const Raster& layer, float opacity, Blending blending);

    std::string EncodePng() const;

private:
    Vector2Int size_;
    std::vector<Vector4> pixels_;
};

}  // namespace modeler

#pragma once

#include "modeler/geometry/blend.h"
#include "modeler/source/source.h"

namespace modeler {

/// Makes the geometry of parts that are shapes.
class ShapeReader {
public:
    /// Nothing if the part names no shape.
    std::optional<Geometry> Read(const Source& part, const Color& color, const Tessellation&);

    /// From here on a blend is not made anew: the one from the first build is moved to fit.
    void Replay() { replayed_ = 0; }

private:
    Geometry ReadBlend(const Source& part, const Color& color);

    std::vector<std::pair<std::vector<Blob>, Geometry>> blends_;
    std::optional<std::size_t> replayed_;
};

}  // namespace modeler

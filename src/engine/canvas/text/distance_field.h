#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/math.h"

namespace engine {

/// How far a distance field reaches to either side of an edge, in texels. It bounds the width of
/// outlines.
inline constexpr int kFieldSpread = 6;

/// The threads that draw a batch of glyphs' or icons' fields, the caller's among them. A field
/// made from the outlines of an ideograph takes several milliseconds, and a thread tens of
/// microseconds, so two glyphs are worth a second thread. A new panel asks for ten to twenty at
/// once, while the rasteriser's threads wait for the frame's draws: eight halve the wait of four.
inline constexpr std::size_t kFieldThreads = 8;

/// A small picture of a glyph or an icon, with row 0 at the bottom.
struct GlyphBitmap {
    Vector2Int size;
    int channels = 1;  ///< 1 for coverage or distance, 4 for premultiplied RGBA.
    std::vector<std::uint8_t> texels;
    Rect bounds;  ///< What the picture covers, in ems from the pen.
};

/// The texel for a point `distance` texels inside an edge: 128 on it, and more inside, as the font
/// rasteriser's distance fields have it.
std::uint8_t EncodeDistance(float distance);

}  // namespace engine

#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/canvas/text/distance_field.h"

namespace engine {

/// The resolution of the distance fields of icons, whose square is one em.
inline constexpr int kIconTexelsPerEm = 72;

/// The distance field of an icon: a built-in one's name, such as "close", or a path.
///
/// A path lies in a square of 24, with y downward. It has the absolute commands M, L, H, V, Q, C
/// and Z of SVG, and also "O x y r" for a circle, "R x y w h r" for a rounded rectangle, "W n" for
/// the width of the strokes that follow (2 at first) and "F" to fill the figure before it.
/// Throws Error if it is neither.
GlyphBitmap RasterizeIcon(std::string_view nameOrPath);

/// What RasterizeIcon gives for each, in their order, shared among up to `threads` threads, the
/// caller's among them; nothing for one that it would throw for.
std::vector<std::optional<GlyphBitmap>> RasterizeIcons(std::span<const std::string_view> icons,
                                                       std::size_t threads);

/// Throws as RasterizeIcon would.
void ValidateIcon(std::string_view nameOrPath);

}  // namespace engine

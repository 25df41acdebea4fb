#pragma once

#include <boost/describe/enum.hpp>

#include "base/math.h"

namespace engine {

// clang-format off
/// One of the nine places in a box.
BOOST_DEFINE_ENUM_CLASS(Alignment,
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight)
// clang-format on

/// The place as a fraction of the box, from its lower left corner.
inline Vector2 AnchorOf(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

}  // namespace engine

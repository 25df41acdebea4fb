#pragma once

#include <boost/describe/enum.hpp>

#include "base/math.h"

// Positions and sizes in a space are whole grid units, with y up.

namespace diorama {

/// World units in one grid unit.
inline constexpr float kGridUnit = 0.25f;

/// The edge of a cell, which is what one block covers, in grid units.
inline constexpr int cGridPerCell = 16;
inline constexpr int cGPCBits = 4;

/// Documents come from other users. Their positions and sizes are held to this many grid units
/// either way as they are read, which no room comes near, so that sums of them cannot overflow.
inline constexpr int kMaxGridCoordinate = 1 << 24;

/// The face that an element stands on or hangs against.
enum class FaceDirection {
    None = 0,
    FaceX = 1,  ///< A wall across the x axis: a right wall.
    FaceY = 2,  ///< The floor, or the top of another element.
    FaceZ = 4,  ///< A wall across the z axis: a left wall.
    Back = 8,   ///< A flag: facing the other way.
    FaceXB = FaceX | Back,
    FaceZB = FaceZ | Back,
};
BOOST_DESCRIBE_ENUM(FaceDirection, None, FaceX, FaceY, FaceZ, Back, FaceXB, FaceZB)

/// Degrees about the vertical axis.
enum class ObjRotation { Zero = 0, Turn1 = 90, Turn2 = 180, Turn3 = 270 };
BOOST_DESCRIBE_ENUM(ObjRotation, Zero, Turn1, Turn2, Turn3)

struct FurniturePlacement {
    Vector3Int Position;  ///< The lowest corner of the element's box.
    FaceDirection Direction = FaceDirection::None;
    ObjRotation Rotation = ObjRotation::Zero;

    bool operator==(const FurniturePlacement&) const = default;
};

/// How an element travels to a new placement.
enum class FurnitureMoveTweenType {
    Normal,       ///< A glide and a landing bounce.
    Note,         ///< Out of its surface and back onto it.
    GiftPreview,  ///< Up from the middle of the room, then as Normal.
    Move,         ///< A glide alone.
};

}  // namespace diorama

#pragma once

#include "base/record.h"
#include "engine/scene/node.h"

namespace diorama {

/// A limit on one Euler axis, in degrees; inactive, the axis is free.
struct AxisLimitRotation {
    bool active = false;
    float min = 0;
    float max = 0;
    FIELDS(active, min, max)
};

struct LimitRotation {
    AxisLimitRotation x;
    AxisLimitRotation y;
    AxisLimitRotation z;
    FIELDS(x, y, z)
};

/// The last clamped Euler angles of a part, in degrees.
struct Rotation {
    float x = 0;
    float y = 0;
    float z = 0;
    FIELDS(x, y, z)
};

/// A bone that turns to look, with the offsets that aim it and the limits that hold it.
struct Part {
    Weak<engine::Node> part;
    Vector3 positionOffset{0, 0, 0};
    Vector3 rotationOffset{0, 0, 0};  ///< Euler degrees.
    LimitRotation limitRotation;
    Rotation rotation;
    FIELDS(part, positionOffset, rotationOffset, limitRotation)
};

/// A sprite part that turns about the view axis.
struct Part2D {
    Weak<engine::Node> part;
    Vector2 positionOffset{0, 0};
    float rotationOffset = 0;  ///< Degrees.
    AxisLimitRotation limitRotation;
    float rotation = 0;
    FIELDS(part, positionOffset, rotationOffset, limitRotation)
};

}  // namespace diorama

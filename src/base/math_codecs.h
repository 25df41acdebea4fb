#pragma once

#include "base/color.h"
#include "base/math.h"
#include "base/record.h"

// Lets records have fields of the maths types. Each is written as an object of its components, and
// is also read in a compact form for hand-written files:
//
//     vectors      {"x": 1, "y": 2, "z": 3}   [1, 2, 3]   2, for all components
//     Quaternion   {"x": .., "w": ..}         [x, y, z, w]   [pitch, yaw, roll] in degrees
//     Color        {"r": .., "a": ..}         [r, g, b]   [r, g, b, a]   "#RRGGBBAA"
//     Rect         {"x": .., "height": ..}    [x, y, width, height]
//     Bounds       {"center": .., "size": ..}

namespace base {

template <class T>
concept MathValue =
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rect> ||
    std::is_same_v<T, Bounds>;

template <MathValue T>
struct Codec<T> {
    static void Read(const Json& json, T& value, ReadContext& context);
    static Json Write(const T& value, JsonMode mode);
};

}  // namespace base

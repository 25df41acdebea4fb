#pragma once

#include "base/math.h"

/// Points of a jump from `start` to `end` that peaks `height` above the straight line. Outside 0 to
/// 1 of `t` the point stays over the nearer end, and goes on falling.
namespace diorama::ParabolaUtility {

constexpr float Arc(float height, float t) {
    return 4 * (height * t - height * t * t);
}

inline Vector2 Parabola(const Vector2& start, const Vector2& end, float height, float t) {
    return Lerp(start, end, t) + Vector2(0, Arc(height, t));
}

inline Vector3 ParabolaY(const Vector3& start, const Vector3& end, float height, float t) {
    return Lerp(start, end, t) + kUp * Arc(height, t);
}

inline Vector3 ParabolaZ(const Vector3& start, const Vector3& end, float height, float t) {
    return Lerp(start, end, t) + kForward * Arc(height, t);
}

}  // namespace diorama::ParabolaUtility

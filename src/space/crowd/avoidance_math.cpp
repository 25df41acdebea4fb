/*
 * Small geometry helpers on plain vectors that keep no state between calls.
 */
#include "space/crowd/avoidance_math.h"

#include <cmath>

namespace diorama::AvoidanceMath {

Vector2 ComplexMultiply(const Vector2& a, const Vector2& b) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

Vector3 ClosestPointOnSegment(const Vector3& lineStart, const Vector3& lineEnd,
                              const Vector3& point) {
    const Vector3 e = lineEnd - lineStart;
    const float lengthSq = glm::dot(e, e);
    if (lengthSq <= 1e-6f) return lineStart;
    // The clamp holds the result on the segment: from (0, 0, 0) to (4, 0, 0), the point (6, 0, 3)
    // gives 24 / 16 = 1.5, cut to 1, the end.
    return lineStart + e * Clamp01(glm::dot(point - lineStart, e) / lengthSq);
}

bool IsClockwiseXZ(const Vector3& a, const Vector3& b, const Vector3& c) {
    // For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) this is -1, so clockwise. Points in one line
    // give 0 and count as not clockwise.
    return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z) < 0;
}

float LineCircleIntersectionFactor(const Vector3& circleCenter, const Vector3& linePoint1,
                                   const Vector3& linePoint2, float radius) {
    float length = 0;
    const Vector3 direction = Normalize(linePoint2 - linePoint1, length);
    if (length <= 0) return 0;
    const Vector3 toStart = linePoint1 - circleCenter;
    const float along = glm::dot(toStart, direction);
    // From (-2, 0, 0) to (2, 0, 0) through a unit circle at the origin, `along` is -2 and the
    // discriminant 4 - 3 = 1, so the factor is (1 + 2) / 4 = 0.75, at x = 1.
    const float discriminant = along * along - (glm::dot(toStart, toStart) - radius * radius);
    if (discriminant < 0) return 0;
    return (std::sqrt(discriminant) - along) / length;
}

Vector2 Normalize(const Vector2& v, float& magnitude) {
    magnitude = glm::length(v);
    return magnitude > 1e-5f ? v / magnitude : Vector2{};
}

Vector3 Normalize(const Vector3& v, float& magnitude) {
    magnitude = glm::length(v);
    return magnitude > 1e-5f ? v / magnitude : Vector3{};
}

}  // namespace diorama::AvoidanceMath

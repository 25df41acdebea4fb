#pragma once

#include "base/math.h"

namespace diorama::AvoidanceMath {

/// The complex product of two 2D vectors: turns and scales `a` by `b`.
Vector2 ComplexMultiply(const Vector2& a, const Vector2& b);

/// The point of the segment nearest to `point`; the start when the segment is a point (its squared
/// length at most 1e-6).
Vector3 ClosestPointOnSegment(const Vector3& lineStart, const Vector3& lineEnd,
                              const Vector3& point);

/// Whether a, b, c turn clockwise on the ground plane, by the sign of
/// (b.x − a.x)(c.z − a.z) − (c.x − a.x)(b.z − a.z) < 0.
bool IsClockwiseXZ(const Vector3& a, const Vector3& b, const Vector3& c);

/// The factor along the line from `linePoint1` to `linePoint2` at which it leaves the circle, the
/// second of its crossings; 0 when the line has no length or misses the circle.
float LineCircleIntersectionFactor(const Vector3& circleCenter, const Vector3& linePoint1,
                                   const Vector3& linePoint2, float radius);

/// The unit vector and, in `magnitude`, the length; the zero vector for a length of 1e-5 or less.
Vector2 Normalize(const Vector2& v, float& magnitude);
Vector3 Normalize(const Vector3& v, float& magnitude);

}  // namespace diorama::AvoidanceMath

#pragma once

#include <vector>

#include "base/math.h"

/// Quadratic and cubic Bézier curves.
namespace diorama::BezierUtility {

/// `t` is clamped to 0..1.
Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t);
Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                 float t);

/// The ends of `number` equal steps of `t`. The last is exactly the last control point.
std::vector<Vector3> GetPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2, int number);
std::vector<Vector3> GetPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               const Vector3& p3, int number);

}  // namespace diorama::BezierUtility

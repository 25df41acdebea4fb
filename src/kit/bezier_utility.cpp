/*
 * Evaluates Bézier curves by repeated interpolation between control points, and samples them at
 * equal steps of t.
 */
#include "kit/bezier_utility.h"

namespace diorama::BezierUtility {
namespace {

// Gives number + 1 points: 4 steps yield t = 0, 0.25, 0.5 and 0.75, then `last` itself, free of
// rounding. A number of zero or less yields just `last`.
template <class Curve>
std::vector<Vector3> Sample(Curve curve, const Vector3& last, int number) {
    std::vector<Vector3> points;
    for (int step = 0; step < number; ++step) points.push_back(curve(float(step) / float(number)));
    points.push_back(last);
    return points;
}

}  // namespace

// With 0, 10, 10 and t = 0.5, the inner results 5 and 10 give 7.5.
Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                 float t) {
    return Lerp(GetPoint(p0, p1, p2, t), GetPoint(p1, p2, p3, t), t);
}

std::vector<Vector3> GetPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               int number) {
    return Sample([&](float t) { return GetPoint(p0, p1, p2, t); }, p2, number);
}

std::vector<Vector3> GetPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               const Vector3& p3, int number) {
    return Sample([&](float t) { return GetPoint(p0, p1, p2, p3, t); }, p3, number);
}

}  // namespace diorama::BezierUtility

/*
 * Supplies the rotation, interpolation, plane and box arithmetic on top of glm. Angles go in and
 * out in degrees and become radians only inside. Nothing here keeps state. Most rotation helpers
 * pass their vectors through Normalized, which turns very short ones into exact zero, and then
 * test for that zero instead of dividing by it.
 */
#include "base/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace base {
namespace {

constexpr float kTiny = 1e-5f;

// Crossing with a nearly parallel axis would give almost nothing to normalize, so a steep vector
// is crossed with kRight instead.
Vector3 AnyPerpendicular(const Vector3& unit) {
    return glm::normalize(glm::cross(unit, std::abs(unit.y) < 0.9f ? kUp : kRight));
}

}  // namespace

Quaternion FromEuler(const Vector3& degrees) {
    const Vector3 angles = glm::radians(degrees);
    // Products of quaternions act from right to left: z turns first, then x, then y. ToEuler
    // relies on this order.
    return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) *
           glm::angleAxis(angles.z, kForward);
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The third column is (cos x sin y, -sin x, cos x cos y), so this length is cos x, and never
    // negative.
    const double cosPitch = std::hypot(m[2].x, m[2].z);
    glm::dvec3 angles(std::atan2(-m[2].y, cosPitch), 0, 0);
    if (cosPitch > 1e-4) {
        angles.y = std::atan2(m[2].x, m[2].z);
        angles.z = std::atan2(m[0].y, m[1].y);
    } else {
        // Looking straight up or down, roll and yaw are one turn: it is all given to yaw.
        angles.y = std::atan2(-m[0].z, m[0].x);
    }

    Vector3 degrees = glm::degrees(angles);
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding error just below zero must not read back as 359.9999.
        float& angle = degrees[axis];
        // -30 becomes 330, while -0.00005 becomes 0.
        angle = angle < -1e-4f ? angle + 360 : std::max(0.0f, angle);
    }
    return degrees;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3() ? Quaternion() : glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3()) return {};
    // `up` need not be perpendicular to `forward`, since the y axis is rebuilt from z and x. If
    // the two are parallel, x vanishes and the shortest turn is used.
    const Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3()) return FromToRotation(kForward, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite vectors both 1 + cosine and the cross product vanish, leaving no axis, so any
    // perpendicular one serves.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // Adding 1 to the cosine halves the angle, as a quaternion needs. At 90 degrees w is 1 and the
    // cross product has length 1, so w normalizes to 0.707, the cosine of 45.
    return glm::normalize(Quaternion(1 + cosine, glm::cross(a, b)));
}

// Scale acts first, then rotation, then position. `rotation` must have unit length, as mat3_cast
// does not normalize it.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0),
            Vector4(axes[2] * scale.z, 0), Vector4(position, 1)};
}

Vector2 Normalized(const Vector2& vector) {
    return Normalized(Vector3(vector, 0));
}

Vector3 Normalized(const Vector3& vector) {
    const float length = glm::length(vector);
    return length > kTiny ? vector / length : Vector3();
}

float Angle(const Vector3& a, const Vector3& b) {
    // Works for vectors of any length. Adding 0.0f turns a dot product of -0 into +0; otherwise
    // atan2 would answer 180 degrees for a zero vector.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion between = glm::conjugate(a) * b;
    const float sine = glm::length(Vector3(between.x, between.y, between.z));
    // q and -q are the same rotation, so abs picks the shorter way and the result stays within 0
    // to 180.
    return glm::degrees(2 * std::atan2(sine, std::abs(between.w)));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kTiny || toLength < kTiny) return Lerp(from, to, t);
    const Quaternion turn = Slerp(Quaternion(), FromToRotation(from, to), t);
    // Direction and length are blended separately: halfway from (1, 0, 0) to (0, 3, 0) lies at 45
    // degrees with length 2.
    return turn * (from / fromLength) * Lerp(fromLength, toLength, t);
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    // floor makes negative values wrap upwards: -90 with length 360 gives 270. The clamp absorbs
    // rounding at the ends.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // From 10 to 350 the difference 340 becomes -20; an exact half turn stays +180.
    return delta > 180 ? delta - 360 : delta;
}

bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the values, about 0.001 at 1000. The floor of min() lets 0 equal 0
    // under the strict comparison.
    return std::abs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::min());
}

bool Approximately(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b) < kTiny;
}

Plane Plane::Through(const Vector3& point, const Vector3& normal) {
    const Vector3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(ray.direction, normal);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    // Solves dot(origin + t * direction, normal) + distance = 0 for t, counted in lengths of
    // `direction`. A negative t lies behind the origin.
    const float along = -(glm::dot(ray.origin, normal) + distance) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::lessThanEqual(glm::abs(point - center), Extents()));
}

bool Bounds::Intersects(const Bounds& other) const {
    // Growing this box by the other's size reduces the overlap test to one point. Boxes that just
    // touch count as intersecting.
    return Bounds{center, size + other.size}.Contains(other.center);
}

void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& affine) const {
    Vector3 reach;
    // Summing the absolute columns gives the axis-aligned box around the turned one: a cube of
    // size 2 turned 45 degrees about z becomes 2.83 wide in x and y. Repeated transforms can
    // therefore keep enlarging it.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(affine[axis]) * size[axis]);
    return {MultiplyPoint(affine, center), reach};
}

}  // namespace base

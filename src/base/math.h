#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "base/namespaces.h"

// Space is left-handed: x right, y up, z forward. Angles are degrees. Euler angles are applied in
// the order z, x, y, so a positive x looks down and +90 of y takes +x to -z.

namespace base {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;  ///< Its constructor takes w first; the default is no rotation.
using Matrix4 = glm::mat4;     ///< The default is the identity.

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

Quaternion FromEuler(const Vector3& degrees);

/// Each angle is at least 0 and below 360.
Vector3 ToEuler(const Quaternion& rotation);

/// No rotation if the axis is zero.
Quaternion AngleAxis(float degrees, const Vector3& axis);

/// Takes +z to `forward`, with +y as near to `up` as can be. No rotation if `forward` is zero.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

/// The shortest rotation that takes one direction to the other.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// Translation after rotation after scale.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

inline Vector3 MultiplyPoint(const Matrix4& affine, const Vector3& point) {
    return affine * Vector4(point, 1);
}
inline Vector3 MultiplyVector(const Matrix4& affine, const Vector3& vector) {
    return affine * Vector4(vector, 0);
}

/// Of length 1, or zero if the vector is too short to have a direction.
Vector2 Normalized(const Vector2& vector);
Vector3 Normalized(const Vector3& vector);

/// From 0 to 180; 0 if either vector is zero.
float Angle(const Vector3& a, const Vector3& b);
float Angle(const Quaternion& a, const Quaternion& b);

inline float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// `value` held between the bounds. Unlike std::clamp it accepts crossed ones: `min` is tried
/// first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1, as it is for the two below.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
Vector3 Slerp(const Vector3& from, const Vector3& to, float t);

/// Where `value` lies from `from` (0) to `to` (1), clamped; 0 if they are equal.
float InverseLerp(float from, float to, float value);

/// `value` wrapped into 0..length.
float Repeat(float value, float length);

/// The shortest turn from one angle to the other: above -180, at most 180.
float DeltaAngle(float from, float to);

/// Equal but for rounding error.
bool Approximately(float a, float b);

/// Within 0.00001 of each other.
bool Approximately(const Vector3& a, const Vector3& b);

struct Ray {
    Vector3 origin;
    Vector3 direction = kForward;  ///< Of length 1.

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = kUp;
    float distance = 0;

    static Plane Through(const Vector3& point, const Vector3& normal);

    /// How far along the ray it is met; nothing if it is parallel or behind.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    /// Faces count as inside.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);

    /// The smallest box along the axes that holds this one after `affine`.
    Bounds Transformed(const Matrix4& affine) const;

    bool operator==(const Bounds&) const = default;
};

/// A rectangle from its lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// The left and lower edges count as inside, the others do not.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace base

template <>
struct std::hash<base::Vector3Int> {
    std::size_t operator()(const base::Vector3Int& v) const noexcept {
        return std::size_t(v.x) * 73856093 ^ std::size_t(v.y) * 19349663 ^
               std::size_t(v.z) * 83492791;
    }
};

#pragma once

#include <optional>

#include "base/math.h"

// The solids that colliders come down to, in world space.

namespace engine {

/// Where a ray enters a solid. A ray that starts inside one does not meet it.
struct Entry {
    float distance;
    Vector3 normal;
};

struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation;

    std::optional<Entry> Raycast(const Ray& ray) const;
    bool Overlaps(const OrientedBox& other) const;
    float DistanceTo(const Vector3& point) const;
    Bounds WorldBounds() const;
};

/// The points within `radius` of a line segment: a sphere, if its ends are one.
struct Capsule {
    Vector3 start;
    Vector3 end;
    float radius = 0;

    std::optional<Entry> Raycast(const Ray& ray) const;
    bool Overlaps(const OrientedBox& box) const;
    Bounds WorldBounds() const;
};

}  // namespace engine

#pragma once

#include "base/math.h"

namespace diorama {

/// A box of whole grid units, which holds `min` and stops short of `max`.
struct IntBounds {
    Vector3Int min;
    Vector3Int max;

    static IntBounds At(const Vector3Int& corner, const Vector3Int& size) {
        return {corner, corner + size};
    }

    Vector3Int sizeInt() const { return max - min; }
    Vector3 size() const { return sizeInt(); }
    Vector3 center() const { return (Vector3(min) + Vector3(max)) * 0.5f; }
    Bounds floatBounds() const { return {center(), size()}; }

    /// Boxes that only touch do not overlap.
    bool Overlap(const IntBounds& b) const {
        return min.x < b.max.x && b.min.x < max.x && min.z < b.max.z && b.min.z < max.z &&
               min.y < b.max.y && b.min.y < max.y;
    }

    /// Whether `b` is not wholly inside, which is also true of one that lies far away.
    bool Intersects(const IntBounds& b) const {
        return glm::max(Intersection(b).sizeInt(), 0) != b.sizeInt();
    }

    bool Contains(const Vector3Int& p) const {
        return min.x <= p.x && p.x < max.x && min.z <= p.z && p.z < max.z && min.y <= p.y &&
               p.y < max.y;
    }

    /// Faces count as met.
    bool IsMetBy(const Ray& ray) const;

    bool Encapsulates(const IntBounds& b) const { return Intersection(b) == b; }

    void Expand(const IntBounds& b) { *this = {glm::min(min, b.min), glm::max(max, b.max)}; }

    /// Inverted if the two are apart.
    IntBounds Intersection(const IntBounds& b) const {
        return {glm::max(min, b.min), glm::min(max, b.max)};
    }

    /// At least one unit long on every axis, as the grids store and test boxes.
    IntBounds Widened() const { return {min, glm::max(max, min + 1)}; }

    bool operator==(const IntBounds&) const = default;
};

}  // namespace diorama

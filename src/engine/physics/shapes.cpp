/*
 * Implements the geometry of boxes and capsules: ray entry, overlap with a box, and bounds. Box
 * tests work in the box's own space or on projections, while a capsule is treated as a cylinder
 * with a sphere at each end. EnterRound serves both of those parts, and the capsule's overlap test
 * relies on OrientedBox::DistanceTo.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

/// The distance at which a ray enters a sphere at the origin. `direction` need not be of length 1,
/// so this also serves for a cylinder seen along its axis.
std::optional<float> EnterRound(const Vector3& origin, const Vector3& direction, float radius) {
    const float a = glm::dot(direction, direction);
    // The direction has practically no length, as when a ray runs along the cylinder's axis, so it
    // never crosses the round side.
    if (a < 1e-12f) return std::nullopt;
    // Measured from the nearest approach, which keeps its precision for a ray from far away.
    const float nearest = -glm::dot(origin, direction) / a;
    const Vector3 miss = origin + direction * nearest;
    // Dividing by `a` puts the square root in the same units as `nearest`. From (0, 0, -5) along
    // (0, 0, 1) with radius 1, `nearest` is 5 and `depth` is 1, so the ray enters at 4.
    const float depth = (radius * radius - glm::dot(miss, miss)) / a;
    // A negative `depth` means that the ray's line misses. The second test rejects an entry behind
    // the origin, which includes a start inside. Written with a negation, the first also rejects
    // NaN.
    if (!(depth >= 0) || nearest < std::sqrt(depth)) return std::nullopt;
    return nearest - std::sqrt(depth);
}

}  // namespace

std::optional<Entry> OrientedBox::Raycast(const Ray& ray) const {
    const Quaternion toLocal = glm::conjugate(rotation);
    const Vector3 origin = toLocal * (ray.origin - center);
    const Vector3 direction = toLocal * ray.direction;

    // The ray is inside the box where it is between both faces on all three axes: from the latest
    // entry to the earliest exit.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, the ray is either outside them for good or not limited
        // by them. This also avoids a division by almost zero.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (std::abs(origin[axis]) > halfExtents[axis]) return std::nullopt;
            continue;
        }
        // A ray moving towards plus enters by the minus face. With half extent 1, origin -5 and
        // direction 1, it enters at 4 and leaves at 6.
        const float side = direction[axis] > 0 ? -1 : 1;
        const float front = (side * halfExtents[axis] - origin[axis]) / direction[axis];
        leave = std::min(leave, (-side * halfExtents[axis] - origin[axis]) / direction[axis]);
        if (front <= enter) continue;
        enter = front;
        normal = {};
        normal[axis] = side;
    }
    // A negative `enter` means that the ray starts inside or that the box is behind it.
    if (!(enter >= 0 && enter <= leave)) return std::nullopt;
    return Entry{enter, rotation * normal};
}

// Two boxes are apart if their shadows are, along a face's normal or across two edges.
bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const glm::mat3 mine = glm::mat3_cast(rotation);
    const glm::mat3 theirs = glm::mat3_cast(other.rotation);
    const auto separates = [&](const Vector3& axis) {
        // Multiplying with the axis on the left gives its dot product with each box edge. `reach`
        // is thus the sum of both half shadows, and as both sides of the comparison grow with the
        // axis, it need not have length 1.
        const float reach = glm::dot(glm::abs(axis * mine), halfExtents) +
                            glm::dot(glm::abs(axis * theirs), other.halfExtents);
        // Parallel edges have a cross product of almost zero, which says nothing about separation.
        return glm::dot(axis, axis) > 1e-8f &&
               std::abs(glm::dot(axis, other.center - center)) > reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(mine[i]) || separates(theirs[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separates(glm::cross(mine[i], theirs[j]))) return false;
        }
    }
    return true;
}

float OrientedBox::DistanceTo(const Vector3& point) const {
    const Vector3 local = glm::conjugate(rotation) * (point - center);
    // Only the part beyond the faces counts, so a point inside has distance 0.
    return glm::length(glm::max(glm::abs(local) - halfExtents, 0.0f));
}

Bounds OrientedBox::WorldBounds() const {
    return Bounds{{}, halfExtents * 2.0f}.Transformed(ComposeMatrix(center, rotation, Vector3(1)));
}

std::optional<Entry> Capsule::Raycast(const Ray& ray) const {
    const Vector3 axis = Normalized(end - start);
    const float length = glm::distance(start, end);
    const auto along = [&](const Vector3& point) { return glm::dot(point - start, axis); };
    const auto outward = [&](const Vector3& point) {
        return point - start - axis * Clamp(along(point), 0.0f, length);
    };
    if (glm::length(outward(ray.origin)) < radius) return std::nullopt;

    // Without the part along the axis, the cylinder's side becomes a circle. Hits beyond either
    // end are dropped here and left to the caps.
    const auto across = [&](const Vector3& v) { return v - axis * glm::dot(v, axis); };
    auto nearest = EnterRound(across(ray.origin - start), across(ray.direction), radius);
    if (nearest) {
        const float height = along(ray.PointAt(*nearest));
        if (height < 0 || height > length) nearest.reset();
    }
    for (const Vector3& cap : {start, end}) {
        const auto distance = EnterRound(ray.origin - cap, ray.direction, radius);
        if (distance && (!nearest || *distance < *nearest)) nearest = distance;
    }
    if (!nearest) return std::nullopt;
    return Entry{*nearest, Normalized(outward(ray.PointAt(*nearest)))};
}

// The distance to a box is convex along a line, so a ternary search finds its least.
bool Capsule::Overlaps(const OrientedBox& box) const {
    Vector3 low = start;
    Vector3 high = end;
    // Each step keeps two thirds of the segment, so 30 leave about five millionths of it. A sphere
    // needs none, as its ends are equal.
    for (int step = 0; step < 30 && low != high; ++step) {
        const Vector3 third = (high - low) / 3.0f;
        if (box.DistanceTo(low + third) < box.DistanceTo(high - third)) {
            high -= third;
        } else {
            low += third;
        }
    }
    return box.DistanceTo(low) <= radius;
}

Bounds Capsule::WorldBounds() const {
    return Bounds::FromMinMax(glm::min(start, end) - radius, glm::max(start, end) + radius);
}

}  // namespace engine

#pragma once

#include <limits>

#include "base/math.h"

namespace engine {

/// A box that starts empty and grows around what it is given.
struct Extent {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    void Add(const Vector3& point) { min = glm::min(min, point), max = glm::max(max, point); }
    void Add(const Bounds& box) { Add(box.Min()), Add(box.Max()); }
    bool Empty() const { return min.x > max.x; }
    Bounds ToBounds() const { return Empty() ? Bounds() : Bounds::FromMinMax(min, max); }
};

}  // namespace engine

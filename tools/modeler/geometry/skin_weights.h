#pragma once

#include "modeler/geometry/geometry.h"

namespace modeler {

/// A stretch of the body that a bone moves. A bone that forks has several.
struct BoneSegment {
    int bone = 0;
    Vector3 from, to;
};

/// The bones that move a vertex, strongest first. The weights add up to 1.
struct Influence {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
};

/// Binds each vertex to the nearest bones. The higher `stiffness`, the tighter the joints.
std::vector<Influence> WeighVertices(const Geometry& geometry,
                                     const std::vector<BoneSegment>& segments, float stiffness);

}  // namespace modeler

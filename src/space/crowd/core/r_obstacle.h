#pragma once

#include <vector>

#include "base/math.h"
#include "base/ref.h"

namespace diorama::crowd {

/// One vertex of an obstacle outline. An obstacle is the chain that starts at its first vertex,
/// closed into a ring or open; each vertex starts the edge to its successor. The first vertex owns
/// the others, so a `Ref` to it keeps the whole chain.
struct RObstacle : Object {
    bool ignore = false;  ///< No edge starts at this vertex.
    Vector3 position{};   ///< In the world.
    Vector2 direction{};  ///< Unit ground-plane direction to the next vertex, or zero.
    RObstacle* next = nullptr;
    RObstacle* prev = nullptr;
    std::vector<Ref<RObstacle>> chain;  ///< The vertices after the first, on the first only.
};

}  // namespace diorama::crowd

#pragma once

#include <limits>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/scene/layers.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Node> node;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// Queries over the active colliders on the given layers. Each looks at all of them, which suits
/// the few queries a frame that touches make.
namespace Physics {

/// Every layer but "Ignore Raycast".
LayerMask DefaultLayers();

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// The nearest hit. A collider that the ray starts inside is not hit.
std::optional<RaycastHit> Raycast(const Ray& ray, LayerMask layers = DefaultLayers(),
                                  float maxDistance = kUnlimited);

/// One hit for each collider, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, LayerMask layers = DefaultLayers(),
                                   float maxDistance = kUnlimited);

/// The colliders that touch the box, oldest first.
std::vector<Ref<Collider>> OverlapBox(const OrientedBox& box,
                                      LayerMask layers = LayerMask::Everything());

}  // namespace Physics
}  // namespace engine

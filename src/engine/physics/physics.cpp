/*
 * Answers ray and box queries by testing every active collider on the wanted layers. ForEachShape
 * filters by layer and unpacks the shape, ForEachHit adds the ray test on top, and the public
 * queries differ in what they keep. Results are ordered explicitly, since the list of colliders
 * has no stable order.
 */
#include "engine/physics/physics.h"

#include <algorithm>

namespace engine::Physics {
namespace {

template <class Visit>
void ForEachShape(LayerMask layers, Visit visit) {
    // The visitor must not enable or disable colliders, as that would change the list under this
    // loop.
    for (Collider* collider : Collider::All()) {
        if (!layers.Has(collider->GetNode()->Layer())) continue;
        std::visit([&](const auto& shape) { visit(*collider, shape); }, collider->WorldShape());
    }
}

template <class Visit>
void ForEachHit(Ray ray, LayerMask layers, float maxDistance, Visit visit) {
    // With a direction of length 1, the distances that the shapes return are world lengths and can
    // be compared with `maxDistance`.
    ray.direction = Normalized(ray.direction);
    ForEachShape(layers, [&](Collider& collider, const auto& shape) {
        const auto entry = shape.Raycast(ray);
        if (!entry || entry->distance > maxDistance) return;
        visit(RaycastHit{&collider, collider.GetNode(), ray.PointAt(entry->distance), entry->normal,
                         entry->distance});
    });
}

bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    // Equal distances are decided by instance id, so that the winner does not depend on the order
    // in which colliders were enabled.
    return std::pair(a.distance, a.collider->InstanceId()) <
           std::pair(b.distance, b.collider->InstanceId());
}

}  // namespace

LayerMask DefaultLayers() {
    return ~LayerMask::Of({"Ignore Raycast"});
}

std::optional<RaycastHit> Raycast(const Ray& ray, LayerMask layers, float maxDistance) {
    std::optional<RaycastHit> nearest;
    ForEachHit(ray, layers, maxDistance, [&](RaycastHit hit) {
        if (!nearest || Nearer(hit, *nearest)) nearest = std::move(hit);
    });
    return nearest;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, LayerMask layers, float maxDistance) {
    std::vector<RaycastHit> hits;
    ForEachHit(ray, layers, maxDistance, [&](RaycastHit hit) { hits.push_back(std::move(hit)); });
    std::ranges::sort(hits, Nearer);
    return hits;
}

std::vector<Ref<Collider>> OverlapBox(const OrientedBox& box, LayerMask layers) {
    std::vector<Ref<Collider>> touching;
    ForEachShape(layers, [&](Collider& collider, const auto& shape) {
        if (shape.Overlaps(box)) touching.emplace_back(&collider);
    });
    std::ranges::sort(touching, {}, [](const Ref<Collider>& each) { return each->InstanceId(); });
    return touching;
}

}  // namespace engine::Physics

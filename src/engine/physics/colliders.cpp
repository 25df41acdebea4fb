/*
 * Keeps the list of active colliders and turns each kind into a world-space shape. Enabling and
 * disabling maintain the list that All exposes. Shapes are computed from the node on demand, so
 * nothing has to be refreshed when a node moves.
 */
#include "engine/physics/colliders.h"

#include <algorithm>

#include "base/global.h"

namespace engine {
namespace {

struct ActiveColliders : std::vector<Collider*> {};

}  // namespace

REGISTER_TYPE(BoxCollider);
REGISTER_TYPE(SphereCollider);
REGISTER_TYPE(CapsuleCollider);

std::span<Collider* const> Collider::All() {
    return Global<ActiveColliders>::Get();
}

void Collider::OnEnable() {
    auto& all = Global<ActiveColliders>::Get();
    slot_ = all.size();
    all.push_back(this);
}

void Collider::OnDisable() {
    // The list may not exist at this point, and then there is nothing to leave.
    auto* all = Global<ActiveColliders>::Peek();
    if (!all) return;
    // The last collider takes over the vacant slot, which makes removal constant in time but
    // changes the order. With four in the list, removing slot 1 moves the one in slot 3 there.
    all->back()->slot_ = slot_;
    (*all)[slot_] = all->back();
    all->pop_back();
}

Bounds Collider::WorldBounds() const {
    return std::visit([](const auto& shape) { return shape.WorldBounds(); }, WorldShape());
}

void BoxCollider::Wake() {
    const auto mesh = GetComponent<Bounded>();
    if (size_ || !mesh) return;
    const Bounds bounds = mesh->LocalBounds();
    center = bounds.center;
    size_ = bounds.size;
}

Collider::Shape BoxCollider::ShapeAt(const Node& node) const {
    return OrientedBox{node.TransformPoint(center), glm::abs(Size() * node.LossyScale()) / 2.0f,
                       node.Rotation()};
}

Collider::Shape SphereCollider::ShapeAt(const Node& node) const {
    const Vector3 scale = glm::abs(node.LossyScale());
    const Vector3 middle = node.TransformPoint(center);
    // A sphere is a capsule whose ends coincide. It stays round under uneven scale by taking the
    // largest factor.
    return Capsule{middle, middle, radius * std::max({scale.x, scale.y, scale.z})};
}

Collider::Shape CapsuleCollider::ShapeAt(const Node& node) const {
    const int axis = Clamp(direction, 0, 2);
    const Vector3 scale = glm::abs(node.LossyScale());
    const float girth = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    Vector3 half;
    // Half the distance between the centres of the caps. Height 2 and radius 0.5 at scale 1 give
    // 0.5; height 1 gives 0, a sphere.
    half[axis] = std::max(height * scale[axis] / 2 - girth, 0.0f);
    half = node.Rotation() * half;
    const Vector3 middle = node.TransformPoint(center);
    return Capsule{middle - half, middle + half, girth};
}

}  // namespace engine

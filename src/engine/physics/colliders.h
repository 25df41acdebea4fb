#pragma once

#include <variant>

#include "engine/physics/shapes.h"
#include "engine/scene/node.h"

namespace engine {

/// A solid that the queries of physics.h find while it is active and enabled. It follows its node
/// from moment to moment. Nothing is simulated.
class Collider : public Component {
public:
    using Shape = std::variant<OrientedBox, Capsule>;

    Shape WorldShape() const { return ShapeAt(*GetNode()); }
    Bounds WorldBounds() const;

    Vector3 center;  ///< Here and below, lengths are in the node's space.
    bool isTrigger = false;
    FIELDS(center, isTrigger)

    /// The active ones, in no order that means anything.
    static std::span<Collider* const> All();

private:
    virtual Shape ShapeAt(const Node& node) const = 0;
    void OnEnable() override;
    void OnDisable() override;

    std::size_t slot_ = 0;
};

/// One that is given no size takes the bounds of its node's mesh when it wakes, or else is a unit
/// cube.
class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return size_.value_or(Vector3(1)); }
    void SetSize(const Vector3& size) { size_ = size; }

    FIELDS(size_, (Collider))

private:
    void Wake() override;
    Shape ShapeAt(const Node& node) const override;

    std::optional<Vector3> size_;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    FIELDS(radius, (Collider))

private:
    Shape ShapeAt(const Node& node) const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 1;   ///< From tip to tip.
    int direction = 1;  ///< Its axis: 0 for x, 1 for y, 2 for z.
    FIELDS(radius, height, direction, (Collider))

private:
    Shape ShapeAt(const Node& node) const override;
};

}  // namespace engine

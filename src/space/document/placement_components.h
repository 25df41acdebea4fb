#pragma once

#include "entity/dirty_component.h"
#include "space/document/placement.h"

namespace diorama {

/// Where an element stands. It has one of the two kinds below, never both.
class PlacementComponent : public CSODirtyComponent<Vector3Int, FaceDirection, ObjRotation> {
public:
    const Vector3Int& Pos() const { return Value1(); }
    /// Announces a change even if there is none, which puts the element's node back in its place.
    void SetPos(const Vector3Int& pos);

    FaceDirection Direction() const { return Value2(); }
    void SetDirection(FaceDirection direction) { SetValue2(direction); }

    ObjRotation Rotation() const { return Value3(); }
    void SetRotation(ObjRotation rotation) { SetValue3(rotation); }

    FurniturePlacement GetPlacement() const { return {Pos(), Direction(), Rotation()}; }
    /// Always announces a change.
    void SetPlacement(const FurniturePlacement& placement);

    /// Added to the position of the element's node, in world units.
    const Vector3& Offset() const { return offset_; }
    void SetOffset(const Vector3& offset);

private:
    Vector3 offset_;
};

/// Tells an event collider (the first) that something (the second) was placed over it.
using OnCollision = Action<const Ref<CObject>&, const Ref<CObject>&>;

/// The placement of an element in a room.
class SpacePlacementComponent : public PlacementComponent {
public:
    base::Event<const Ref<CObject>&, const Ref<CObject>&> Event;

    /// An event collider takes up no room, and hears of what is placed over it.
    bool IsEventColider() const { return isEventColider_.Get(); }
    void SetIsEventColider(bool value) { Assign(isEventColider_, value); }

    /// Makes it an event collider with that one listener.
    void SetEventColider(OnCollision eventAction);

    void OnEvent(const Ref<CObject>& self, const Ref<CObject>& target) { Event(self, target); }

private:
    TrackedValue<bool> isEventColider_;
};

/// The placement of an element on the world grid, outside the rooms.
class WorldPlacementComponent : public PlacementComponent {};

/// An element's unrotated size, in grid units.
struct SizeComponent : CSODirtyComponent<Vector3Int> {
    const Vector3Int& size() const { return Value(); }
    void SetSize(const Vector3Int& size) { SetValue(size); }
};

}  // namespace diorama

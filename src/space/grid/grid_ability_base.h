#pragma once

#include "catalog/stack_type.h"
#include "entity/ability.h"
#include "space/grid/grid_ability.h"

namespace diorama {

class PlacementGrid;

/// The rules that a room and the world share: what carries what, where an element may stand, and
/// where there is room on the floor.
///
/// To move an element: `CollectObject`, ask `CheckSpace`, then `LayDownObject`. All that is stacked
/// on it is collected, checked and laid down with it.
class GridAbilityBase : public CSOAbilityComponent, public IGridAbility {
public:
    /// Takes the element and its stack out of the grids, and the element off its supporter.
    virtual void CollectObject(const Ref<CObject>& obj) = 0;
    /// The same, but the element itself stays in its grid.
    void CollectChilds(const Ref<CObject>& obj);

    // Validity

    /// Whether the element and its stack lie on the area, hit nothing, and have a foundation. For
    /// the first two only the placement's position counts: each keeps its own direction and turn.
    bool CheckSpace(const Ref<CObject>& obj, const FurniturePlacement& placement) const;
    bool CheckSpace(const Ref<CObject>& obj) const;

    /// Whether the box hits an element of the grid that `obj` is in now, or that it would be in.
    bool CheckPlacementCollision(const Ref<CObject>& obj,
                                 const FurniturePlacement& placement) const;
    bool CheckPlacementCollision(const Vector3Int& size, const FurniturePlacement& placement) const;

    /// Whether the floor, a wall or other elements carry it. Throws NotImplementedError for a
    /// direction that names no face.
    bool CheckFundation(const Vector3Int& oriSize, const FurniturePlacement& placement,
                        StackType stackType) const;

    /// Whether `target` can carry an element that is placed so.
    bool CheckTarget(const Ref<CObject>& target, const FurniturePlacement& placement,
                     bool isNote) const;

    /// The placement, lowered until it is valid or reaches the floor.
    FurniturePlacement FallDown(const Ref<CObject>& obj, FurniturePlacement placement) const;

    /// The element that would carry one that is placed so, or null.
    Ref<CObject> GetParentCSO(const Vector3Int& oriSize, const FurniturePlacement& placement,
                              StackType stackType) const;

    // Free places

    using IGridAbility::GetFreeBounds;

    /// Any free box for a collected element, as it is turned now.
    std::optional<IntBounds> GetFreeBounds(const Ref<CObject>& obj);

    /// How many boxes of that rotated size still fit; by default, standing avatars.
    int GetFreeBoundsNum(const Vector3Int& size = kAvatarDefaultSize,
                         FaceDirection faceDirection = FaceDirection::FaceY);

    /// A place on the floor, at any quarter turn that fits, or at that one.
    std::optional<BoundsRotDir> GetYBounds(const Vector3Int& confSize, const Vector3Int& v3PosNear);
    std::optional<BoundsRotDir> GetYFreeBound(const Vector3Int& confSize,
                                              const Vector3Int& v3PosNear, ObjRotation rotation);

protected:
    enum class Verdict { Valid, Invalid, Open };

    /// The grid for a box of that rotated size.
    virtual PlacementGrid& GridFor(const Vector3Int& size, FaceDirection direction) const = 0;
    PlacementGrid& GridFor(const Ref<CObject>& obj) const;
    /// The grid of the elements that have a volume, and so can carry others.
    PlacementGrid& VolumeGrid() const { return GridFor(Vector3Int(1), FaceDirection::None); }

    /// A further rule for a member of a stack that lies on the area and hits nothing.
    virtual Verdict CheckMember(const Ref<CObject>&, const FurniturePlacement&) const {
        return Verdict::Open;
    }
    /// A further foundation, for a box that neither the area's edge nor other elements carry.
    virtual bool HasOtherFoundation(const Vector3Int& /*globalSize*/, const FurniturePlacement&,
                                    StackType) const {
        return false;
    }
    /// Whether a wall prop that may face those ways takes things hung in that direction.
    virtual bool FacesMatch(int faces, FaceDirection direction) const = 0;
    /// The supporter in `probe`, the layer behind an element's face.
    virtual Ref<CObject> FindParent(const FurniturePlacement& placement, const IntBounds& probe,
                                    bool isNote) const = 0;

    struct Support {
        bool complete = true;  ///< Every unit belongs to an element that can carry it.
        Ref<CObject> first;    ///< The first element that was met, whether or not it can.
    };
    Support CheckAllPoint(const FurniturePlacement& placement, const IntBounds& probe,
                          bool isNote) const;

    /// Puts the element's stack into the grids, and links the element to its supporter if it has
    /// one.
    void LayDownStack(const Ref<CObject>& obj);

    /// Never the element itself.
    Ref<CObject> SupporterOf(const Ref<CObject>& obj) const;
    /// Moves the element from its old supporter to that one, which may be null.
    static void Link(const Ref<CObject>& obj, const Ref<CObject>& parent);

    static std::optional<BoundsRotDir> AnyOf(
        std::initializer_list<std::optional<BoundsRotDir>> all);
};

}  // namespace diorama

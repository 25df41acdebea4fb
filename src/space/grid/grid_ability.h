#pragma once

#include <optional>

#include "base/delegate.h"
#include "catalog/forward.h"
#include "entity/forward.h"
#include "space/document/placement.h"
#include "space/grid/int_bounds.h"

namespace diorama {

/// How a box lies on a grid's area: wholly, not at all, or partly.
enum class OverlapType { Allin, Allout, Intersection };

/// A free place, and how to turn the element there.
struct BoundsRotDir {
    IntBounds bounds;
    FaceDirection direction = FaceDirection::None;
    ObjRotation rotation = ObjRotation::Zero;

    FurniturePlacement Placement() const { return {bounds.min, direction, rotation}; }
};

/// In place of a point to stay near, has a search choose at random; as does any negative y.
inline constexpr Vector3Int kNoNearPoint{0, -1, 0};

/// The box of a standing avatar.
inline constexpr Vector3Int kAvatarDefaultSize{4, 11, 4};

/// Refuses a search's candidate by answering false. The flag: it is a search of the Z walls.
using SpecialCheck = Delegate<bool(const IntBounds&, bool)>;

/// What a room's and the world's grid abilities both answer.
class IGridAbility {
public:
    /// Puts the element into the grid, at its own placement or at that one. Validity is the
    /// caller's business: one that does not fit keeps the placement and stays out of the grid.
    virtual void LayDownObject(const Ref<CObject>& obj) = 0;
    virtual void LayDownObject(const Ref<CObject>& obj, const FurniturePlacement& placement) = 0;

    /// A free place for a prop of that unrotated size, on a face that its catalogue row allows.
    /// `specialCheck` is asked about places on walls only.
    virtual std::optional<BoundsRotDir> GetFreeBounds(::Asset::FaceDirection confDirection,
                                                      const Vector3Int& size,
                                                      const Vector3Int& v3PosNear = kNoNearPoint,
                                                      const SpecialCheck& specialCheck = {}) = 0;

    /// Whether the box overlaps an event collider.
    virtual bool CheckEventColision(const IntBounds& bounds) const = 0;

protected:
    ~IGridAbility() = default;
};

}  // namespace diorama

#pragma once

#include <optional>

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "space/document/placement.h"

namespace diorama {

class CSOSpaceGrid;

/// Where a ray meets a surface, in grid units.
struct RayLand {
    Vector3 Position;
    float Distance = 0;
};

/// On a room: finds the placement under the finger while an element is dragged. It keeps no state.
/// Rays are in the room's grid units, and only meet what faces them as they run toward lower
/// coordinates. A direction that an operation does not serve throws NotImplementedError.
class RayTestAbilityComponet : public CSOAbilityComponent {
public:
    /// The surfaces that an element may land on: a bit set.
    enum class Flag {
        YGround = 1,    ///< The floor.
        YPlatform = 2,  ///< The tops of elements.
        YLimit = 4,
        XZGround = 8,     ///< The room's two back planes.
        XZPlatform = 16,  ///< The sides of elements.
        XZLimit = 32,
        Wall = 64,
    };
    friend constexpr Flag operator|(Flag a, Flag b) {
        return static_cast<Flag>(static_cast<int>(a) | static_cast<int>(b));
    }

    /// The placement a little above the finger, less `offset` in pixels. Nothing unless the finger
    /// has just come down or moved.
    std::optional<FurniturePlacement> GetPlacementByRay(const Ref<CObject>& obj, Flag flag,
                                                        const Vector2& offset,
                                                        const Ref<engine::Camera>& camera) const;

    /// The same for a finger at that screen point, in pixels, whatever its phase.
    FurniturePlacement GetPlacementByRay(const Ref<CObject>& obj, Flag flag,
                                         const Vector2& screenPosition, const Vector2& offset,
                                         const Ref<engine::Camera>& camera) const;

    /// On the nearest element or wall, else on the floor or a back plane, else where it is.
    FurniturePlacement GetPlacementByRay(const Ref<CObject>& obj, Flag flag, const Ray& ray) const;

    /// The first face of an element that looks that way.
    std::optional<RayLand> RayTest(const Ray& ray, FaceDirection direction) const;

    /// The first wall of that kind. With `noYGround`, a hit below the floor is lifted onto it.
    std::optional<RayLand> RayWall(const Ray& ray, FaceDirection direction, bool noYGround) const;

    /// The hit on the room's lowest plane of that axis, however far out. Its `Distance` tells how
    /// deep inside the room's corner it lies: negative if outside.
    std::optional<RayLand> RayToGround(const Ray& ray, FaceDirection direction) const;

    /// Whether the grid point nearest to `coord` is taken.
    bool IsColliding(const Vector3& coord) const;

    /// The element centred on a hit and, unless it is a wall container, brought onto the room.
    FurniturePlacement ToCenter(Vector3 coordf, FaceDirection direction,
                                const Ref<CObject>& obj) const;

    /// In pixels; zero without a node.
    static Vector2 GetScreenPosition(const Ref<engine::Camera>& camera,
                                     const Ref<engine::Node>& node);

private:
    const CSOSpaceGrid& Grid() const;
};

}  // namespace diorama

/*
 * Finds where a dragged element would land. A touch becomes a screen point, the screen point a ray
 * in the room's grid units, and the ray is tried first against elements and walls, then against
 * the floor and the back planes. BestHit compares the hits, and ToCenter turns the winning point
 * into a placement. The tests read the room grid that SpaceGridAbility makes, so that ability must
 * have started first.
 */
#include "space/grid/ray_test_ability.h"

#include "base/numbers.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

using enum FaceDirection;

/// How far above the finger the element is held, so that it can be seen: of the screen's height.
constexpr float kFingerLift = 0.07f;

int AxisOf(FaceDirection direction) {
    switch (direction) {
        case FaceX: return 0;
        case FaceY: return 1;
        case FaceZ: return 2;
        default: throw NotImplementedError("no ray test for direction {}", int(direction));
    }
}

// The margin also keeps HitPlane from dividing by zero or nearly so, which is why its callers test
// this first.
bool RunsDown(const Ray& ray, int axis) {
    return ray.direction[axis] < -0.0001f;
}

RayLand HitPlane(const Ray& ray, int axis, int plane) {
    const float distance = (static_cast<float>(plane) - ray.origin[axis]) / ray.direction[axis];
    RayLand hit{ray.PointAt(distance), distance};
    // Rounding may leave the computed coordinate a hair below the plane, at 7.9999995 for 8, and
    // the flooring in RayWall would then name the cell before.
    hit.Position[axis] = static_cast<float>(plane);
    return hit;
}

/// Whether the point lies over the area, seen along `axis`.
bool LiesOver(const IntBounds& area, const Vector3& point, int axis) {
    const auto within = [&](int other) {
        return point[other] >= float(area.min[other]) && point[other] < float(area.max[other]);
    };
    return within((axis + 1) % 3) && within((axis + 2) % 3);
}

Vector3Int NearestPoint(const Vector3& coord) {
    // Halves go to the even side: 2.5 becomes 2 and 3.5 becomes 4.
    return {RoundHalfToEven(coord.x), RoundHalfToEven(coord.y), RoundHalfToEven(coord.z)};
}

/// The best of several hits. The earlier wins a tie.
template <class Better>
struct BestHit {
    std::optional<RayLand> land;
    FaceDirection direction = None;

    void Offer(FaceDirection face, const std::optional<RayLand>& hit) {
        if (hit && (!land || Better()(hit->Distance, land->Distance))) *this = {hit, face};
    }
};

}  // namespace

const CSOSpaceGrid& RayTestAbilityComponet::Grid() const {
    return *cso->GetComp<SpaceGridDataComponent>()->spaceGrid;
}

std::optional<FurniturePlacement> RayTestAbilityComponet::GetPlacementByRay(
    const Ref<CObject>& obj, Flag flag, const Vector2& offset,
    const Ref<engine::Camera>& camera) const {
    using engine::TouchPhase;
    const auto touches = engine::Input::Touches();
    if (touches.empty()) return std::nullopt;
    const engine::Touch& touch = touches.front();
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return std::nullopt;
    return GetPlacementByRay(obj, flag, touch.position, offset, camera);
}

FurniturePlacement RayTestAbilityComponet::GetPlacementByRay(
    const Ref<CObject>& obj, Flag flag, const Vector2& screenPosition, const Vector2& offset,
    const Ref<engine::Camera>& camera) const {
    // On a screen 1000 pixels high the ray passes 70 pixels above the finger.
    const Vector2 lift(0, kFingerLift * float(engine::Platform::Get().screen.height));
    Ray ray = camera->ScreenPointToRay(screenPosition - offset + lift);
    const Vector3 room = cso->GetContext<SpaceTransformContext>()->SpaceTransform->Position();
    // Only the origin is converted: moving and evenly scaling a ray leaves its direction as it
    // was. This holds for a room that is not rotated.
    ray.origin = (ray.origin - room) / kGridUnit;
    return GetPlacementByRay(obj, flag, ray);
}

FurniturePlacement RayTestAbilityComponet::GetPlacementByRay(const Ref<CObject>& obj, Flag flag,
                                                             const Ray& ray) const {
    const auto asks = [&](Flag bit) { return (flag | bit) == flag; };

    // Less distance wins here. At equal distance the order of the offers decides: the tops of
    // elements, then for each side the wall before the platform.
    BestHit<std::less<>> nearest;
    if (asks(Flag::YPlatform)) nearest.Offer(FaceY, RayTest(ray, FaceY));
    for (const FaceDirection side : {FaceX, FaceZ}) {
        if (asks(Flag::Wall)) nearest.Offer(side, RayWall(ray, side, !asks(Flag::YGround)));
        if (asks(Flag::XZPlatform)) nearest.Offer(side, RayTest(ray, side));
    }
    if (nearest.land) return ToCenter(nearest.land->Position, nearest.direction, obj);

    // Distance is now the depth from RayToGround, so the greater wins. A ray that meets the floor
    // at a depth of 3 and the X plane at -2 has landed on the floor, since its hit on the X plane
    // lies outside the room's corner.
    BestHit<std::greater<>> deepest;
    if (asks(Flag::YGround)) deepest.Offer(FaceY, RayToGround(ray, FaceY));
    for (const FaceDirection side : {FaceX, FaceZ}) {
        if (asks(Flag::XZGround)) deepest.Offer(side, RayToGround(ray, side));
    }
    if (deepest.land) return ToCenter(deepest.land->Position, deepest.direction, obj);

    return SpacePlaceableObjHelper::GetSpacePlacement(obj);
}

std::optional<RayLand> RayTestAbilityComponet::RayTest(const Ray& ray,
                                                       FaceDirection direction) const {
    const int axis = AxisOf(direction);
    if (!RunsDown(ray, axis)) return std::nullopt;
    const CSOSpaceGrid& grid = Grid();
    const IntBounds area = grid.CellArea();
    // The ray runs toward lower coordinates, so counting down makes the first match the nearest.
    // The lowest plane is left out, as the point behind it would be outside the area.
    for (int plane = area.max[axis] - 1; plane > area.min[axis]; --plane) {
        const RayLand hit = HitPlane(ray, axis, plane);
        if (!LiesOver(area, hit.Position, axis)) continue;
        const Vector3Int front = NearestPoint(hit.Position);
        // A face lies between a taken point and a free one: with y 3 taken and y 4 free, the ray
        // lands on plane 4.
        if (grid.IsColliding(front - NormalOf(direction)) && !grid.IsColliding(front)) return hit;
    }
    return std::nullopt;
}

std::optional<RayLand> RayTestAbilityComponet::RayWall(const Ray& ray, FaceDirection direction,
                                                       bool noYGround) const {
    if (direction == FaceY) throw NotImplementedError("no wall faces up");
    const int axis = AxisOf(direction);
    if (!RunsDown(ray, axis)) return std::nullopt;
    const CSOSpaceGrid& grid = Grid();
    const IntBounds area = grid.CellArea();
    // A wall stands on the low side of its cell, so the planes are one cell apart and begin with
    // that of the last cell, not with the area's upper edge.
    for (int plane = area.max[axis] - cGridPerCell; plane >= area.min[axis];
         plane -= cGridPerCell) {
        RayLand hit = HitPlane(ray, axis, plane);
        // The lift comes before LiesOver, so that the hit is judged at its raised height. Distance
        // stays that of the real crossing.
        if (noYGround) hit.Position.y = std::max(hit.Position.y, 0.0f);
        if (!LiesOver(area, hit.Position, axis)) continue;
        const Vector3 at = hit.Position / float(cGridPerCell);
        const CellData* cell = grid.GetCell({FloorToInt(at.x), 0, FloorToInt(at.z)});
        if (cell && !(direction == FaceX ? cell->XWall : cell->ZWall).empty()) return hit;
    }
    return std::nullopt;
}

std::optional<RayLand> RayTestAbilityComponet::RayToGround(const Ray& ray,
                                                           FaceDirection direction) const {
    const int axis = AxisOf(direction);
    if (!RunsDown(ray, axis)) return std::nullopt;
    const Vector3Int corner = Grid().RoomMin();
    const Vector3 hit = HitPlane(ray, axis, corner[axis]).Position;
    const Vector3 depth = hit - Vector3(corner);
    // The smaller depth counts: 5 and -2 give -2, as being outside on one side is enough.
    return RayLand{hit, std::min(depth[(axis + 1) % 3], depth[(axis + 2) % 3])};
}

bool RayTestAbilityComponet::IsColliding(const Vector3& coord) const {
    return Grid().IsColliding(NearestPoint(coord));
}

FurniturePlacement RayTestAbilityComponet::ToCenter(Vector3 coordf, FaceDirection direction,
                                                    const Ref<CObject>& obj) const {
    FurniturePlacement placement = SpacePlaceableObjHelper::GetSpacePlacement(obj);
    // Set before BoundsAt, since the room that the element takes up depends on its face.
    placement.Direction = direction;

    // A wall container is centred only on a wall, and is never brought onto the room.
    const bool container = obj->HasComp<SpaceCSOContainerComponent>();
    const Vector3Int size = SpacePlaceableObjHelper::GetSize(obj);
    const Vector3Int normal = NormalOf(direction);
    if (normal != Vector3Int(0) && !(container && direction == FaceY)) {
        // Half the size is taken off along the face, not across it. A box of (4, 2, 2) put on the
        // floor at (10, 0, 7) gets its corner at (8, 0, 6).
        coordf -= BoundsAt(placement, size).size() * Vector3(1 - normal) * 0.5f;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Halves go up here, 8.5 to 9. The clamp bounds hits from nearly level rays, which may
        // meet the ground very far out.
        placement.Position[axis] =
            Clamp(FloorToInt(coordf[axis] + 0.5f), -kMaxGridCoordinate, kMaxGridCoordinate);
    }
    if (container) return placement;

    const auto conf = Fast(obj).PropConf();
    // An element with no prop conf counts as one box of its size.
    placement.Position =
        Grid().GetNearestPos(conf ? conf->GetAllSize() : FurnitureSize{size, {}, {}}, placement,
                             direction == FaceY ? CellClamp::OnlyMin : CellClamp::YMax);
    return placement;
}

Vector2 RayTestAbilityComponet::GetScreenPosition(const Ref<engine::Camera>& camera,
                                                  const Ref<engine::Node>& node) {
    return node ? Vector2(camera->WorldToScreenPoint(node->Position())) : Vector2(0);
}

}  // namespace diorama

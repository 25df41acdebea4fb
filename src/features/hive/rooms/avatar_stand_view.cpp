/*
 * Moves the standing members of one hive room to floor cells where they are clear of the other
 * pieces in the camera's base direction. A signal from the created elements only raises a flag;
 * the work waits in the frame update until all elements are created and the zone's camera data can
 * be read. One pass then measures what the placed elements render and searches the floor for a
 * better cell for a standing member that is not clear. The result goes into the member's placement
 * component, and the member is taken off the space grid before the search and put back after it.
 */
#include "features/hive/rooms/avatar_stand_view.h"

#include <limits>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/states/zone_faster.h"
#include "features/zone/loading/room_builder.h"
#include "space/camera/camera_data_component.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/grid/clear_stand.h"
#include "space/grid/cso_space_grid.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

/// What the element's renderers show, in world units; none while it shows nothing.
std::optional<Bounds> ShownBounds(const Ref<CObject>& element) {
    if (!element->Transform()) return std::nullopt;
    std::optional<Bounds> shown;
    // The box is the union over the active renderers, so an element whose renderers are all
    // switched off gives none, and the pass counts it neither as an obstacle nor as a member to
    // move.
    for (const auto& renderer : element->Transform()->GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Bounds own = renderer->WorldBounds();
        shown ? shown->Encapsulate(own) : void(shown = own);
    }
    return shown;
}

// StandClear reads the placement and the size of a member without a null check, and relies on this
// test having found both.
bool IsStandingMember(const Ref<CObject>& element) {
    if (!element->HasComp<SpaceCSOAvatarComponent>() || IsSeatedAvatar(element)) return false;
    const auto size = element->GetComp<SizeComponent>();
    return element->HasComp<SpacePlacementComponent>() && size &&
           (size->size() == kAvatarDefaultSize || size->size() == AvatarHelper::DefaultSize);
}

}  // namespace

void HiveSpaceAvatarStandView::OnStart() {
    elements_ = cso->GetCollection<CreateCompleteComponent>();
    subscription_ = elements_->OnDirty.Connect(
        {this, [this](const Ref<CObject>&, const auto&) { pending_ = true; }});
}

void HiveSpaceAvatarStandView::OnRemove() {
    subscription_ = {};
    elements_ = nullptr;
}

void HiveSpaceAvatarStandView::OnUpdate() {
    // The flag stays up while something is still missing, so the check repeats each frame. It
    // starts true, so the first pass needs no signal.
    if (!pending_ || !elements_ || !AllCreated<CreateCompleteComponent>(*elements_)) return;
    const auto rotation = ViewRotation();
    if (!rotation) return;
    // Lowered before the pass, so that a change signalled while members are being moved asks for
    // another pass instead of being lost.
    pending_ = false;
    StandClear(ClearStand(*rotation));
}

std::optional<Quaternion> HiveSpaceAvatarStandView::ViewRotation() const {
    const Ref<CObject> zone = cso->Parent();
    const auto cameras = zone ? FastHiveZone(zone).HiveZoneCreateCameraAbility() : nullptr;
    const auto camera = cameras ? cameras->CameraCObject() : nullptr;
    const auto data = camera ? camera->GetComp<CameraDataComponent>() : nullptr;
    if (!data) return std::nullopt;
    return FromEuler(data->originEuler);
}

void HiveSpaceAvatarStandView::StandClear(const ClearStand& view) {
    struct Shown {
        Ref<CObject> element;
        Bounds box;
    };
    std::vector<Shown> shown;
    for (const auto& element : cso->GetCollection<SpacePlacementComponent>()->ObjectList()) {
        // Only direct children of the room count. Blocks are left out of the obstacles, so a
        // member's box that meets one is not held to be covered by it.
        if (element->Destroying() || element->Parent() != cso) continue;
        if (element->HasComp<SpaceCSOBlockComponent>()) continue;
        if (const auto box = ShownBounds(element)) shown.push_back({element, *box});
    }
    std::vector<Bounds> others;
    for (const auto& member : shown) {
        if (!IsStandingMember(member.element)) continue;
        others.clear();
        for (const auto& other : shown) {
            if (other.element != member.element) others.push_back(other.box);
        }
        StandClear(view, member.element, others);
    }
}

void HiveSpaceAvatarStandView::StandClear(const ClearStand& view, const Ref<CObject>& avatar,
                                          const std::vector<Bounds>& others) {
    const auto box = ShownBounds(avatar);
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    if (!box || !grid || view.Clear(*box, others)) return;
    const auto placement = avatar->GetComp<SpacePlacementComponent>();
    const FurniturePlacement from = placement->GetPlacement();
    const Vector3Int size = avatar->GetComp<SizeComponent>()->size();
    // A cell's step in the world: the room may stand anywhere, but never turns or scales here.
    const auto& room = cso->Transform();
    const Vector3 origin = room->TransformPoint(Vector3(0));
    const auto shift = [&](const Vector3Int& cells) {
        return room->TransformPoint(Vector3(cells) * kGridUnit) - origin;
    };

    const Ref<CSOSpaceGrid>& space = grid->GetSpace(avatar);
    // Off the grid for the search, or the member's own footprint would collide with spots that
    // overlap where it stands. No path between here and the Add below may return early, as the
    // member would then be missing from the grid.
    space->Remove(avatar);
    std::optional<FurniturePlacement> best;
    int nearest = std::numeric_limits<int>::max();
    // A spot is the low corner of the footprint, so the last one tried leaves room for the whole
    // size: with a RoomMax of 10 and a size of 2 along x, the last x is 8.
    const Vector3Int low = grid->RoomMin(), high = grid->RoomMax() - size;
    for (int x = low.x; x <= high.x; ++x) {
        for (int z = low.z; z <= high.z; ++z) {
            const FurniturePlacement spot{{x, from.Position.y, z}, from.Direction, from.Rotation};
            const Vector3Int step = spot.Position - from.Position;
            const int distance = step.x * step.x + step.z * step.z;
            // Squared cell distance is enough for comparing, and testing it first spares the grid
            // and view checks for spots that cannot win. A tie keeps the spot found earlier: steps
            // of (-5, 0) and (3, 4) both give 25, and the one with the lower x stays.
            if (distance >= nearest) continue;
            if (grid->CheckPlacementInRoomSpace(size, spot) != OverlapType::Allin ||
                grid->CheckPlacementCollision(size, spot)) {
                continue;
            }
            // The measured box is slid by the step instead of being measured again, so nothing
            // visible moves until a spot is chosen.
            const Bounds moved{box->center + shift(step), box->size};
            if (!view.Clear(moved, others)) continue;
            best = spot;
            nearest = distance;
        }
    }
    // With no spot found the placement is untouched, and the Add below puts the member back on its
    // old cells.
    if (best) placement->SetPlacement(*best);
    space->Add(avatar);
}

}  // namespace diorama

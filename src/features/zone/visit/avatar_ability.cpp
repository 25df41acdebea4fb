/*
 * Places, moves and removes the avatar that visits a personal zone's room. A placement tries three
 * choices in turn: a free box on the grid near the owner's avatar, an empty seat, then the zone's
 * world spot outside the grid. A standing visitor that is hit, or one whose seat someone else
 * takes, goes through ResetVisitor to a new place. The room's SpaceLocalColiderDataComponent is
 * the shared list of visitors: creation adds to it, and removal uses it to tell visitors from the
 * room's other avatars.
 */
#include "features/zone/visit/avatar_ability.h"

#include "bridge/http_request.h"
#include "features/zone/loading/room_faster.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/grid_ability.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

/// A near point with a negative height asks for any free spot.
const Vector3Int kNoNear{0, -1, 0};
/// Cells kept free on each side of a visitor placed by the owner, so that their heads, which are
/// wider than their feet, stay apart.
constexpr int kHeadRoomCells = 2;

// An avatar without the interact component counts as sitting nowhere, so callers may read its Sit
// map once this has returned false.
bool SitsNowhere(const Ref<CObject>& avatar) {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    return !interact || interact->Sit.empty();
}

// The switch to a world placeable has to come first, because the next line uses the world
// placement without a null check.
void PlaceInWorld(const Ref<CObject>& visitor, const Vector3Int& position, ObjRotation rotation) {
    SpacePlaceableObjHelper::SwitchSpaceToWorldPlaceable(visitor);
    visitor->GetComp<WorldPlacementComponent>()->SetPlacement(
        {position, FaceDirection::FaceY, rotation});
}

}  // namespace

void PersonalZoneAvatarAbility::OnStart() {
    const auto avatars = cso->GetCollection<AvatarInteractComponent>();
    subscriptions_.push_back(
        avatars->OnDirty.Connect({this, [this](const Ref<CObject>& avatar, const auto&) {
                                      OnAvatarInteractDirty(avatar);
                                  }}));
}

void PersonalZoneAvatarAbility::OnRemove() {
    subscriptions_.clear();
}

std::string PersonalZoneAvatarAbility::ZoneId() const {
    const auto context = cso->GetContext<SpaceIdContext>();
    return context ? context->SpaceId : std::string();
}

// The first room that is not being destroyed, so a room on its way out is never given a visitor.
Ref<CObject> PersonalZoneAvatarAbility::spaceCso() const {
    const auto rooms = cso->GetCollection<SpaceIdDataComponent>()->ObjectList();
    for (const auto& room : rooms) {
        if (!room->Destroying()) return room;
    }
    return nullptr;
}

Ref<SpaceAvatarAbility> PersonalZoneAvatarAbility::SpaceAbility() const {
    const auto room = spaceCso();
    return room ? room->GetAbility<SpaceAvatarAbility>() : nullptr;
}

// Asks for a box with the margin first and for the bare footprint second. The result is empty when
// there is no room, no grid ability or no free box, and callers then try a seat.
std::optional<BoundsRotDir> PersonalZoneAvatarAbility::FindStandingSpot() const {
    const auto room = spaceCso();
    const auto grid = room ? room->GetAbility<SpaceGridAbility>() : nullptr;
    if (!grid) return std::nullopt;
    const std::string zone = ZoneId();
    const auto ability = SpaceAbility();
    // The zone's id doubles as its owner's user id, which is why it is passed for both arguments.
    const auto owner =
        ability ? ability->GetAvatar(AvatarHelper::RealUid2SpaceUid(zone, zone)) : nullptr;
    const auto placement = owner ? owner->GetComp<SpacePlacementComponent>() : nullptr;
    const Vector3Int near = placement ? placement->Pos() : kNoNear;
    // Beside the owner, with room for both big heads: a spot free for a margin round the visitor,
    // who stands in its middle. A crowded room gives only the bare footprint.
    const Vector3Int margin(kHeadRoomCells, 0, kHeadRoomCells);
    if (auto spot =
            grid->GetYFreeBound(AvatarHelper::DefaultSize + margin * 2, near, ObjRotation::Zero)) {
        // Cuts the margin off again so that the visitor gets only the middle. With a margin of 2,
        // a found box running from 3 to 9 along x becomes 5 to 7; y is unchanged.
        spot->bounds.min += margin;
        spot->bounds.max -= margin;
        return spot;
    }
    return grid->GetYFreeBound(AvatarHelper::DefaultSize, near, ObjRotation::Zero);
}

void PersonalZoneAvatarAbility::Subscribe(const Ref<CObject>& visitor) {
    const auto placement = visitor->GetComp<SpacePlacementComponent>();
    // A visitor at the world spot has no grid placement and is skipped here. ResetVisitor calls
    // this again once it brings such a visitor onto the grid.
    if (!placement) return;
    placement->SetIsEventColider(true);
    placement->Event.Add({this, &PersonalZoneAvatarAbility::OnVisitorAvatarCollide});
}

void PersonalZoneAvatarAbility::CreateVisitorAvatarRandomPos(std::string userId) {
    const auto room = spaceCso();
    const auto ability = SpaceAbility();
    if (!room || !ability) return;
    const std::string zone = ZoneId();
    const std::string& me = DataCenter::Instance()->MyUserId;
    // A viewer in someone else's zone who already has an avatar in the room gets no second one.
    // This looks under the room's own space id, while the check below looks for the requested user
    // under the zone's id.
    if (me != zone && ability->GetAvatar(AvatarHelper::RealUid2SpaceUid(
                          me, FastPersonalZoneSpace(room).SpaceIdData()->SpaceId()))) {
        return;
    }
    if (userId.empty()) userId = me;
    if (ability->GetAvatar(AvatarHelper::RealUid2SpaceUid(userId, zone))) return;
    // Any earlier visitor goes before the new one is loaded, which keeps the number shown at one.
    RemoveVisitorAvatar();

    const auto model = New<SpaceAvatarModel>();
    model->UserId = userId;
    model->Size = AvatarHelper::DefaultSize;
    Ref<CObject> visitor;
    Ref<CObject> seat;
    int seatIndex = -1;
    const auto interact = room->GetAbility<SpaceAvatarInteractAbility>();
    if (const auto spot = FindStandingSpot()) {
        model->Position = spot->bounds.min;
        model->Direction = spot->direction;
        model->Rotation = spot->rotation;
        visitor = ability->LoadAvatar(model, nullptr, true);
    } else if (interact && interact->GetEmptySeatFurniture(seat, seatIndex)) {
        const std::string& seatId = FastFurniture(seat).ObjectId()->ObjId();
        // The seat is recorded on both sides before the avatar loads: in the model, keyed by the
        // furniture's object id, and on the furniture, keyed by the user.
        model->SitOn->insert_or_assign(seatId, {.PosIndex = seatIndex, .AnimIndex = 0});
        // Seats are recorded by the plain user id here.
        FastFurniture(seat).FurnitureInteract()->SetSit(userId, seatIndex, 0);
        visitor = ability->LoadAvatar(model, nullptr, true);
    } else {
        visitor = ability->LoadAvatar(model, nullptr, false);
        // Off the room's grid, where it would hold a box that it no longer stands in.
        if (const auto grid = room->GetAbility<SpaceGridAbility>()) {
            grid->GetSpace(visitor)->Remove(visitor);
        }
        const auto gift = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
        // Without gift data the visitor stands at the world origin.
        PlaceInWorld(visitor, gift ? gift->AvatarPos : Vector3Int(0), ObjRotation::Turn1);
    }
    Subscribe(visitor);
    // This entry is what marks the avatar as a visitor. Without it RemoveVisitorAvatar would take
    // it for one of the room's own and leave it in place.
    room->GetOrAddComp<SpaceLocalColiderDataComponent>()->AddColider(visitor);
    FastAvatar(visitor).AvatarStartLoadFlag()->WithBornAnim = true;
}

void PersonalZoneAvatarAbility::ResetVisitor(const Ref<CObject>& visitor) {
    const auto room = spaceCso();
    if (!room || !visitor || visitor->Destroying()) return;
    const auto interact = room->GetAbility<SpaceAvatarInteractAbility>();
    const auto grid = room->GetAbility<SpaceGridAbility>();
    Ref<CObject> seat;
    int seatIndex = -1;
    if (const auto spot = FindStandingSpot()) {
        // Read before the switch below, which gives the visitor a grid placement and would hide
        // where it came from.
        const bool wasInWorld = !visitor->HasComp<SpacePlacementComponent>();
        SpacePlaceableObjHelper::SwitchWorldToSpacePlaceable(visitor);
        // Ends any sitting first, so that a visitor who now stands no longer holds a seat.
        if (interact) interact->StopInteract(visitor, false);
        // Off the collision registry while it moves: the callback may run inside its walk.
        const auto& space = grid->GetSpace(visitor);
        space->RemoveColisionEvent(visitor);
        visitor->GetComp<SpacePlacementComponent>()->SetPlacement(spot->Placement());
        // The space is looked up again after the move, and the visitor is registered there for
        // collisions at its new position.
        grid->GetSpace(visitor)->AddColisionEvent(visitor);
        // Only a visitor coming from the world spot needs the handler. One that was already on the
        // grid would otherwise get a second handler and be moved twice for one collision.
        if (wasInWorld) Subscribe(visitor);
    } else if (interact && interact->GetEmptySeatFurniture(seat, seatIndex)) {
        const std::string seatAsset = FastFurniture(seat).AssetId()->AssetId();
        // The sit, hold and motion values that can go together with the new seat are worked out
        // and set on the avatar before it takes the seat.
        auto resolved = interact->InteractConflic(visitor, seatAsset, 0);
        FastAvatar(visitor).AvatarInteract()->SetValue(std::move(resolved.sit),
                                                       std::move(resolved.hold));
        FastAvatar(visitor).AvatarMotion()->SetValue(std::move(resolved.motion));
        interact->Interact(seat, visitor, 0, seatIndex);
    } else {
        // Outside, it sits nowhere: a seat it kept would still count as taken.
        if (interact) interact->StopInteract(visitor, false);
        if (grid && visitor->HasComp<SpacePlacementComponent>()) {
            grid->GetSpace(visitor)->RemoveColisionEvent(visitor);
        }
        const auto gift = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
        PlaceInWorld(visitor, gift ? gift->AvatarPos : Vector3Int(0), ObjRotation::Zero);
    }
}

void PersonalZoneAvatarAbility::OnVisitorAvatarCollide(const Ref<CObject>& visitor,
                                                       const Ref<CObject>& /*target*/) {
    // A seated visitor stays where it is, since its place comes from the seat and not from a free
    // box on the floor.
    if (SitsNowhere(visitor)) ResetVisitor(visitor);
}

void PersonalZoneAvatarAbility::OnAvatarInteractDirty(const Ref<CObject>& avatar) {
    const auto room = spaceCso();
    if (!room || SitsNowhere(avatar)) return;
    // There is at least one entry here, because SitsNowhere has already turned away an avatar with
    // an empty Sit map.
    const std::string seatId = FastAvatar(avatar).AvatarInteract()->GetFirstSitInfo()->first;
    const auto colliders = room->GetOrAddComp<SpaceLocalColiderDataComponent>()->Coliders();
    for (const auto& other : colliders) {
        // The avatar that has just changed is skipped, or a visitor taking a seat would at once be
        // moved off it.
        if (other == avatar || other->Destroying() || SitsNowhere(other)) continue;
        // The match is on the key of the seat's furniture, not on the place within it. If the
        // owner sits down on a sofa where the visitor uses another place, the visitor still moves.
        if (FastAvatar(other).AvatarInteract()->Sit.Find(seatId)) ResetVisitor(other);
    }
}

void PersonalZoneAvatarAbility::RemoveVisitorAvatar() {
    // Without a space id the owner's avatar could not be recognised, so nothing is removed.
    if (!cso->GetContext<SpaceIdContext>()) return;
    const auto room = spaceCso();
    const std::string zone = ZoneId();
    const std::string owner = AvatarHelper::RealUid2SpaceUid(zone, zone);
    // Visitors are the room's event colliders; the people of the room's own document stay.
    const std::vector<Ref<CObject>> visitors =
        room ? room->GetOrAddComp<SpaceLocalColiderDataComponent>()->Coliders()
             : std::vector<Ref<CObject>>();
    const auto avatars = cso->GetCollection<AvatarUserIdComponent>()->ObjectList();
    for (const auto& avatar : avatars) {
        if (avatar->Destroying() || FastAvatar(avatar).AvatarUserId()->UserId() == owner ||
            std::ranges::find(visitors, avatar) == visitors.end()) {
            continue;
        }
        const auto ability = SpaceAbility();
        // A visitor on the grid is removed through the room's avatar ability by its user id. One
        // at the world spot has no grid placement, so it is collected from the grid ability and
        // destroyed directly.
        if (avatar->HasComp<SpacePlacementComponent>() && ability) {
            ability->AvatarRemove(FastAvatar(avatar).AvatarUserId()->UserId());
        } else {
            if (room) {
                if (const auto grid = room->GetAbility<SpaceGridAbility>())
                    grid->CollectObject(avatar);
            }
            avatar->Destroy();
        }
        // Done for both kinds of removal, so that the list keeps no entry for an avatar that is
        // gone.
        if (room) room->GetOrAddComp<SpaceLocalColiderDataComponent>()->RemoveColider(avatar);
    }
}

void PersonalZoneAvatarAbility::SetOnlineState(bool onLine) const {
    HttpRequest::HttpPostRequest(onlineUrl, {{"space_id", ZoneId()}, {"opt_type", onLine ? 1 : 2}});
}

}  // namespace diorama

/*
 * Binds avatars to the furniture they sit on or hold, picks seats, and steps through their
 * animations. A seat is recorded twice, in the avatar's interact component by object id and in the
 * furniture's by avatar id. Which seat is free is judged from each avatar's first sit entry. To
 * seat an avatar, a seat is chosen, old bindings are dropped, conflicts are resolved and displaced
 * furniture is removed; only then is the new seat written and handed to the sync ability, if there
 * is one.
 */
#include "space/interaction/space_avatar_interact_ability.h"

#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/gift_components.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/space_avatar_sync.h"

namespace diorama {
namespace {

std::string_view AvatarId(const Ref<CObject>& avatar) {
    const auto key = FastAvatar(avatar).AvatarUserId();
    return key ? std::string_view(key->UserId()) : std::string_view();
}

std::string_view ObjectIdOf(const Ref<CObject>& element) {
    const auto id = Fast(element).ObjectId();
    return id ? std::string_view(id->ObjId()) : std::string_view();
}

std::string AssetOf(const Ref<CObject>& element) {
    const auto asset = Fast(element).AssetId();
    return asset ? asset->AssetId() : std::string();
}

std::optional<std::pair<std::string, SpaceSitModel>> FirstSit(const Ref<CObject>& avatar) {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    return interact ? interact->GetFirstSitInfo() : std::nullopt;
}

bool IsWrapped(const Ref<CObject>& furniture) {
    const auto gift = FastFurniture(furniture).PersonalZoneFurnitureGiftStatusData();
    return gift && gift->CurrentStatus() == GiftStatus::Package;
}

// Steps round a ring: with a count of 3, index 0 gives 1 and index 2 gives 0. A count of 0 or 1
// gives 0, so an asset without further variants stays at its first.
int Next(int index, int count) {
    return index + 1 < count ? index + 1 : 0;
}

}  // namespace

SpaceGridAbility& SpaceAvatarInteractAbility::Grid() const {
    return *cso->GetAbility<SpaceGridAbility>();
}

std::vector<Ref<CObject>> SpaceAvatarInteractAbility::Avatars() const {
    std::vector<Ref<CObject>> avatars;
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        if (!avatar->Destroying()) avatars.push_back(avatar);
    }
    return avatars;
}

Ref<CObject> SpaceAvatarInteractAbility::Element(std::string_view objectId) const {
    if (objectId.empty()) return nullptr;
    const auto found = cso->GetChildByKey<ObjectIdComponent>(objectId);
    return found && !found->Destroying() ? found : nullptr;
}

int SpaceAvatarInteractAbility::SeatCount(const Ref<CObject>& furniture) {
    const auto conf = FastFurniture(furniture).PropConf();
    return conf && conf->Conf() ? conf->Conf()->seat_list_size() : 0;
}

// Lists the seats held by avatars other than `except`, each once and within the seat count, in the
// order of the avatars. The search loop in SetAvatarFurnitureInteract relies on this: it ends
// because the list is shorter than the seat count.
std::vector<int> SpaceAvatarInteractAbility::TakenSeats(const Ref<CObject>& furniture,
                                                        const Ref<CObject>& except) const {
    const std::string_view id = ObjectIdOf(furniture);
    const int seats = SeatCount(furniture);
    std::vector<int> taken;
    for (const auto& avatar : Avatars()) {
        if (except && AvatarId(avatar) == AvatarId(except)) continue;
        const auto first = FirstSit(avatar);
        // A seat number from a document that the furniture lacks takes no seat.
        if (!first || first->first != id || first->second.PosIndex < 0 ||
            first->second.PosIndex >= seats) {
            continue;
        }
        // Two avatars recorded on one seat count once; otherwise two entries for seat 0 would make
        // a two-seat prop look full.
        if (std::ranges::find(taken, first->second.PosIndex) == taken.end()) {
            taken.push_back(first->second.PosIndex);
        }
    }
    return taken;
}

// An empty own id matches nobody, so until it is known no avatar passes for the user's own.
bool SpaceAvatarInteractAbility::IsMine(const Ref<CObject>& avatar) const {
    const auto& me = DataCenter::Instance()->MyUserId;
    return !me.empty() && AvatarHelper::GetSpaceAvatarUid(avatar) == me;
}

// Binding

void SpaceAvatarInteractAbility::Interact(const Ref<CObject>& furCObject,
                                          const Ref<CObject>& avatar, int animIndex,
                                          int seatIndex) const {
    if (!furCObject || !avatar || !avatar->HasComp<AvatarUserIdComponent>()) return;
    const auto avatarInteract = FastAvatar(avatar).AvatarInteract();
    const auto furnitureInteract = FastFurniture(furCObject).FurnitureInteract();
    const std::string_view furnitureId = ObjectIdOf(furCObject);
    const auto conf = FastFurniture(furCObject).PropConf();
    // Held props go into the hold maps and return here, so they get no sit entry and `seatIndex`
    // plays no part.
    if (conf && conf->IsHold()) {
        if (avatarInteract) avatarInteract->SetHold(furnitureId, animIndex);
        if (furnitureInteract) furnitureInteract->SetHold(AvatarId(avatar), animIndex);
        return;
    }
    if (furnitureInteract) furnitureInteract->SetSit(AvatarId(avatar), seatIndex, animIndex);
    if (avatarInteract) avatarInteract->SetSit(furnitureId, seatIndex, animIndex);
    SetSitInfo(avatar, furCObject);
}

// Copies seat and animation from the avatar's first sit entry to the furniture's map: seat 2 with
// animation 1 is recorded there as 2 and 1. An avatar that sits nowhere is first given a default
// entry for `fur`, so both sides start out equal.
void SpaceAvatarInteractAbility::SetSitInfo(const Ref<CObject>& avatar,
                                            const Ref<CObject>& fur) const {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (!interact) return;
    SpaceSitModel entry;
    if (const auto first = interact->GetFirstSitInfo()) {
        entry = first->second;
    } else {
        interact->SetSit(ObjectIdOf(fur), entry.PosIndex, entry.AnimIndex);
    }
    if (const auto furniture = FastFurniture(fur).FurnitureInteract()) {
        furniture->SetSit(AvatarId(avatar), entry.PosIndex, entry.AnimIndex);
    }
}

// False only if `avatar` is null or has no avatar key; having no interact component means there is
// nothing to stop, which is a success. With `isHold` the furniture's maps stay as they are and
// just the avatar's own sit entries are cleared.
bool SpaceAvatarInteractAbility::StopInteract(const Ref<CObject>& avatar, bool isHold) const {
    if (!avatar || !avatar->HasComp<AvatarUserIdComponent>()) return false;
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (!interact) return true;
    if (!isHold) {
        for (const auto& [id, seat] : SpaceSitMap(interact->Sit)) {
            const auto furniture = Element(id);
            const auto users = FastFurniture(furniture).FurnitureInteract();
            // The whole map goes: those who still sit there keep their own entries.
            if (users) users->ClearSitInfo();
        }
    }
    interact->ClearSitInfo();
    return true;
}

// Every refusal, and the choice of the seat, comes before StopInteract, the first call here that
// changes state, so a false answer leaves the avatar where it was.
bool SpaceAvatarInteractAbility::SetAvatarFurnitureInteract(const Ref<CObject>& avatar,
                                                            const Ref<CObject>& furniture) const {
    if (!avatar || !furniture) return false;
    const auto conf = FastFurniture(furniture).PropConf();
    if (!conf || !conf->CanInteraction() || !CheckHasEmptySeat(furniture)) return false;
    if (!avatar->HasComp<SpacePlacementComponent>()) return false;

    const int seats = SeatCount(furniture);
    // Nobody is excepted, so the avatar's own seat counts as taken: alone on seat 0 of a
    // three-seat prop, it moves on to seat 1.
    const std::vector<int> taken = TakenSeats(furniture, nullptr);
    int seatIndex = 0;
    if (!taken.empty()) {
        // From the first seat taken, on to the next free one, round the end.
        seatIndex = taken.front();
        // With 4 seats and 3 and 0 taken in that order, the search starts at 3, wraps to 0, which
        // is taken, and stops at 1. It ends because CheckHasEmptySeat has found fewer taken seats
        // than there are.
        do {
            seatIndex = Next(seatIndex, seats);
        } while (std::ranges::find(taken, seatIndex) != taken.end());
    } else {
        // Without seat points, the first seat.
        seatIndex = std::max(GetTrap(avatar, furniture, -1), 0);
    }

    StopInteract(avatar, false);
    auto resolved = InteractConflic(avatar, AssetOf(furniture), 0);
    FastAvatar(avatar).AvatarMotion()->SetValue(std::move(resolved.motion));
    FastAvatar(avatar).AvatarBagSitFurniture()->SetValue(std::move(resolved.bagFurniture));
    const auto interact = FastAvatar(avatar).AvatarInteract();
    // What the resolution leaves of the bindings replaces the old maps whole, so it must come
    // before the new seat is added, which it would otherwise wipe.
    interact->SetValue(std::move(resolved.sit), std::move(resolved.hold));
    // The sync exports what goes, which must be read before the removal empties it.
    const auto removed = RemovedFurniture::Capture(resolved.needRemoveFurnitures);
    LeaveAndRemoveFurniture(resolved.needRemoveFurnitures);

    // Written after the removal, because LeaveAndRemoveFurniture clears all sit entries of the
    // avatars it finds on removed furniture.
    interact->SetSit(ObjectIdOf(furniture), seatIndex, 0);
    SetSitInfo(avatar, furniture);
    if (const auto sync = cso->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()) {
        sync->SendAvatarSitOnFurniture(avatar, removed);
    }
    return true;
}

// Sitters get up before their furniture goes, so that they keep no seat on an element that is no
// longer there. Without a furniture ability they still get up, but nothing is removed.
void SpaceAvatarInteractAbility::LeaveAndRemoveFurniture(
    const std::vector<Ref<CObject>>& removeFurnitures) const {
    const auto furnitureAbility = cso->GetAbility<SpaceFurnitureAbility>();
    for (const auto& furniture : removeFurnitures) {
        if (!furniture || furniture->Destroying()) continue;
        if (AvatarHelper::IsSitProp(AssetOf(furniture))) {
            // The sitters come as a separate vector, so StopInteract may clear the furniture's map
            // during the loop.
            for (const auto& avatar : GetAllAvatarOnSitFurniture(furniture))
                StopInteract(avatar, false);
        }
        if (furnitureAbility) furnitureAbility->FurnitureRemove(ObjectIdOf(furniture));
    }
}

// Completes the helper's answer with a size: zero while the avatar still sits, else that of the
// first candidate which is a sit prop. With no such candidate the helper's own value stays.
AvatarHelper::ConflicResult SpaceAvatarInteractAbility::InteractConflic(const Ref<CObject>& avatar,
                                                                        std::string_view assetId,
                                                                        int index) const {
    auto result = AvatarHelper::InteractConflic(cso, avatar, assetId, index);
    if (!result.sit.empty()) {
        // Still seated: it takes no cells of its own.
        result.size = Vector3Int(0);
        return result;
    }
    for (const auto& candidate : result.candidates) {
        const ::Asset::Prop* prop = nullptr;
        if (AvatarHelper::IsSitProp(candidate, &prop)) {
            const auto& size = prop->prop_common_info().size();
            result.size = {static_cast<int>(size.x()), static_cast<int>(size.y()),
                           static_cast<int>(size.z())};
            break;
        }
    }
    return result;
}

// Seats

bool SpaceAvatarInteractAbility::CheckRootOnAir(const Ref<CObject>& fur) const {
    // Concerns only props configured with their root at the foot. Until the scene object is there
    // such a prop counts as in the air, and so offers no seat; after that any height other than
    // exactly 0 does.
    const auto conf = CSOFurnitureHelper::GetFurnitureConfComponet(fur);
    if (!conf || !conf->GetRootAtFoot()) return false;
    const auto scene = FastFurniture(fur).GameObject();
    return !scene || !scene->SceneObj() || scene->Position().y != 0.0f;
}

bool SpaceAvatarInteractAbility::CheckHasEmptySeat(const Ref<CObject>& furObj) const {
    if (!furObj || !FastFurniture(furObj).PropConf()) return false;
    if (IsWrapped(furObj) || CheckRootOnAir(furObj)) return false;
    // A prop without seats does not pass, as 0 < 0 is false; a two-seat prop with one seat taken
    // does, as 1 < 2.
    return std::ssize(TakenSeats(furObj, nullptr)) < SeatCount(furObj);
}

// Gives `seatIndex` itself if there is such a point, taken or not, else the free point nearest to
// the avatar. A value outside the points, such as -1, thus asks for the nearest. The answer is -1
// if there are no points or none is free.
int SpaceAvatarInteractAbility::GetTrap(const Ref<CObject>& avatar, const Ref<CObject>& furniture,
                                        int seatIndex) const {
    const auto scene = FastFurniture(furniture).GameObject();
    const auto points = scene ? scene->GetChildsPos("Traps") : std::vector<Vector3>();
    if (points.empty()) return -1;
    const auto placement = SpacePlaceableObjHelper::GetCSOPlacement(avatar);
    const auto size = SpacePlaceableObjHelper::GetSize(avatar);
    // The centre of its box, in the world.
    const Vector3 p = cso->Transform()->TransformPoint(
        Vector3(SpacePlaceableObjHelper::GetDoubleCenter(size, placement)) * (kGridUnit / 2));
    const std::vector<int> taken = TakenSeats(furniture, avatar);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < std::ssize(points); ++i) {
        if (i == seatIndex) return seatIndex;
        if (std::ranges::find(taken, i) != taken.end()) continue;
        const float d = glm::distance(p, points[i]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// `seatIndex` is not checked against the seat count: a number that no avatar has recorded is
// reported as empty, so callers must keep it in range.
bool SpaceAvatarInteractAbility::isFurnitureSeatEmpty(const Ref<CObject>& furniture,
                                                      int seatIndex) const {
    const std::string_view id = ObjectIdOf(furniture);
    return std::ranges::none_of(Avatars(), [&](const Ref<CObject>& avatar) {
        const auto first = FirstSit(avatar);
        return first && first->first == id && first->second.PosIndex == seatIndex;
    });
}

bool SpaceAvatarInteractAbility::GetEmptySeatFurniture(Ref<CObject>& furniture,
                                                       int& seatIndex) const {
    furniture = nullptr;
    seatIndex = -1;
    for (const auto& candidate : cso->GetCollection<PropConfComponent>()->ObjectList()) {
        if (candidate->Destroying() || !CSOFurnitureHelper::IsSitProp(AssetOf(candidate)) ||
            IsWrapped(candidate)) {
            continue;
        }
        const int seats = SeatCount(candidate);
        const auto users = FastFurniture(candidate).FurnitureInteract();
        // A shortcut through the furniture's own map: with 2 seats and 2 users the seats are not
        // searched. The search below goes by the avatars' entries instead.
        if (users && std::ssize(users->Sit) >= seats) continue;
        for (int i = 0; i < seats; ++i) {
            if (!isFurnitureSeatEmpty(candidate, i)) continue;
            furniture = candidate;
            seatIndex = i;
            return true;
        }
    }
    return false;
}

// Returns the first match in collection order, not the nearest. Exceptions are compared by object
// id, and null ones are ignored.
Ref<CObject> SpaceAvatarInteractAbility::GetSeatFurniture(
    const std::vector<Ref<CObject>>& exceptFurnitures) const {
    for (const auto& candidate : cso->GetCollection<ObjectIdComponent>()->ObjectList()) {
        if (candidate->Destroying()) continue;
        const std::string_view id = ObjectIdOf(candidate);
        if (std::ranges::any_of(exceptFurnitures, [id](const Ref<CObject>& except) {
                return except && ObjectIdOf(except) == id;
            })) {
            continue;
        }
        if (CSOFurnitureHelper::IsSitProp(AssetOf(candidate)) && CheckHasEmptySeat(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Reads the furniture's own map, while GetUsersByInteractFurnitureId goes by the avatars' first
// sit entries. Ids whose avatar has left or is being destroyed are passed over.
std::vector<Ref<CObject>> SpaceAvatarInteractAbility::GetAllAvatarOnSitFurniture(
    const Ref<CObject>& sitFurniture) const {
    std::vector<Ref<CObject>> avatars;
    const auto users = FastFurniture(sitFurniture).FurnitureInteract();
    if (!users || !AvatarHelper::IsSitProp(AssetOf(sitFurniture))) return avatars;
    for (const auto& [avatarId, seat] : users->Sit) {
        if (avatarId.empty()) continue;
        const auto avatar = cso->GetChildByKey<AvatarUserIdComponent>(avatarId);
        if (avatar && !avatar->Destroying()) avatars.push_back(avatar);
    }
    return avatars;
}

std::vector<Ref<CObject>> SpaceAvatarInteractAbility::GetUsersByInteractFurnitureId(
    std::string_view furnitureId) const {
    std::vector<Ref<CObject>> avatars;
    for (const auto& avatar : Avatars()) {
        const auto first = FirstSit(avatar);
        if (first && first->first == furnitureId) avatars.push_back(avatar);
    }
    return avatars;
}

bool SpaceAvatarInteractAbility::IsBagAssetProp(const Ref<CObject>& avatar,
                                                std::string_view assetId, int sitIndex,
                                                int animIndex) const {
    const auto bag = FastAvatar(avatar).AvatarBagSitFurniture();
    if (!bag) return false;
    // Asset, animation and seat must all match within one bag entry. An entry whose element is not
    // found in the room is passed over.
    for (const auto& [id, seat] : bag->Furniture()) {
        const auto furniture = Element(id);
        if (furniture && AssetOf(furniture) == assetId && seat.AnimIndex == animIndex &&
            seat.PosIndex == sitIndex) {
            return true;
        }
    }
    return false;
}

// Animation state

AvatarAnimStatus SpaceAvatarInteractAbility::CheckAvatarAnimStatus(
    const Ref<CObject>& avatar) const {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    // Only seats decide here: an avatar that merely holds a prop counts as posing.
    if (!interact || interact->Sit.empty()) return AvatarAnimStatus::OnPose;
    const auto bag = FastAvatar(avatar).AvatarBagSitFurniture();
    if (bag) {
        // One seat on furniture from the bag is enough: sitting on A with A in the bag gives
        // OnFurniture, with just B in the bag OnHostFurniture.
        for (const auto& [id, seat] : bag->Furniture()) {
            if (interact->Sit.Find(id)) return AvatarAnimStatus::OnFurniture;
        }
    }
    return AvatarAnimStatus::OnHostFurniture;
}

// The actor must be there and playing exactly one animation. What it plays is then judged by its
// single seat, else its single held prop, else its single motion, and CheckIsOnlyAnimation can
// veto the switch. If none of the three has exactly one entry, the answer is true.
bool SpaceAvatarInteractAbility::IsSwitchCurrentNextAnim(const Ref<CObject>& avatar) const {
    if (!avatar) return false;
    const auto pos = FastAvatar(avatar).AvatarPosInfo();
    const auto actor = pos ? pos->GetActor() : nullptr;
    const auto player = actor ? actor->AvatarAnimPlayer() : nullptr;
    if (!player || player->GetPlayingAnimtions().size() != 1) return false;
    const auto interact = FastAvatar(avatar).AvatarInteract();
    const auto furnitureAllows = [this](std::string_view id) {
        const auto furniture = Element(id);
        return furniture && !AvatarHelper::CheckIsOnlyAnimation(AssetOf(furniture));
    };
    if (interact && interact->Sit.size() == 1) return furnitureAllows(interact->Sit.begin()->first);
    if (interact && interact->Hold.size() == 1)
        return furnitureAllows(interact->Hold.begin()->first);
    const auto motion = FastAvatar(avatar).AvatarMotion();
    if (motion && motion->Motion().size() == 1) {
        return !AvatarHelper::CheckIsOnlyAnimation(motion->Motion().begin()->first);
    }
    return true;
}

// Advances one source by one variant, looking at seat, held prop and motions in the same order as
// IsSwitchCurrentNextAnim. It does not consult that method, so a caller that needs its conditions
// must ask first.
void SpaceAvatarInteractAbility::SwitchCurrentNextAnim(const Ref<CObject>& avatar) const {
    if (!avatar) return;
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (interact && interact->Sit.size() == 1) {
        // The entry is copied, since SetSit writes to the map that it comes from.
        const auto [id, seat] = *interact->Sit.begin();
        const int count = AvatarHelper::GetAnimationCountByAssetID(AssetOf(Element(id)), 0);
        interact->SetSit(id, seat.PosIndex, Next(seat.AnimIndex, count));
    } else if (interact && interact->Hold.size() == 1) {
        const auto [id, hold] = *interact->Hold.begin();
        const int count = AvatarHelper::GetAnimationCountByAssetID(AssetOf(Element(id)), 0);
        interact->SetHold(id, Next(hold.AnimIndex, count));
    } else if (const auto motion = FastAvatar(avatar).AvatarMotion()) {
        for (auto& [assetId, model] : motion->EditMotion()) {
            // The first motion that may switch is advanced and ends the loop. Its model is edited
            // in place, so ForceDirty has to mark the change.
            if (AvatarHelper::CheckIsOnlyAnimation(assetId)) continue;
            model.AnimIndex =
                Next(model.AnimIndex, AvatarHelper::GetAnimationCountByAssetID(assetId, 0));
            motion->ForceDirty();
            break;
        }
    }
    const auto room = cso->GetComp<SpaceIdDataComponent>();
    // Only the avatar whose user id equals the space id is sent to the sync ability, and the
    // outcome is ignored; others are switched without a send.
    if (room && AvatarHelper::GetSpaceAvatarUid(avatar) == room->SpaceId()) {
        if (const auto sync = cso->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()) {
            sync->SendModelChange(avatar, [](bool) {});
        }
    }
}

}  // namespace diorama

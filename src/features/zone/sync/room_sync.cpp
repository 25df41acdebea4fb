/*
 * Keeps a room in step with other clients. Outgoing changes become lists of typed ops, which all
 * leave through DoSendSyncMsg and only from the user's own room; the item builders merely assemble
 * such lists. Incoming messages reach the room's channel ability, which decodes them, checks the
 * room id and hands the ops one by one to ProcessSingleMsg, where furniture, grid and avatars are
 * changed. Order counts in both directions: removals are listed before the avatar's new state, and
 * a failing op ends its batch.
 */
#include "features/zone/sync/room_sync.h"

#include "bridge/http_request.h"
#include "bridge/native_im_manager.h"
#include "entity/entity.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/sync/room_sync_decoder.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

using enum RoomDataSyncType;
using SyncList = PersonalZoneSpaceSyncAbilityComponent::SyncList;

std::string RealUid(const Ref<CObject>& avatar) {
    return AvatarHelper::GetSpaceAvatarUid(avatar);
}

std::string SpaceUid(const Ref<CObject>& avatar) {
    // This is the id as the avatar's component holds it, while RealUid goes through the helper.
    // The messages below use both, so the two cannot be swapped. An avatar without the component
    // gives an empty id.
    const auto id = FastAvatar(avatar).AvatarUserId();
    return id ? id->UserId() : std::string();
}

}  // namespace

// Sending

bool PersonalZoneSpaceSyncAbilityComponent::IsOwnRoom() const {
    const auto space = FastPersonalZoneSpace(cso).SpaceIdData();
    // The room's id is compared with the user's own: a room carries the id of its owner.
    return space && DataCenter::Instance()->IsMe(space->SpaceId());
}

RoomDynamicInfoSendMsg PersonalZoneSpaceSyncAbilityComponent::Batch(SyncList list) const {
    const auto space = cso->GetContext<SpaceIdContext>();
    return {.space_id = space ? space->SpaceId : std::string(), .opt_list = std::move(list)};
}

void PersonalZoneSpaceSyncAbilityComponent::SendSyncMsg(SyncList list, Callback callback) const {
    // Marked as a batch, so each kind of refusal is reported to the callback.
    DoSendSyncMsg(std::move(list), std::move(callback), false);
}

void PersonalZoneSpaceSyncAbilityComponent::SendSingle(RoomDynamicInfoSendData item,
                                                       Callback callback) const {
    SyncList list;
    list.push_back(std::move(item));
    DoSendSyncMsg(std::move(list), std::move(callback), true);
}

void PersonalZoneSpaceSyncAbilityComponent::DoSendSyncMsg(SyncList list, Callback callback,
                                                          bool single) const {
    // In someone else's room nothing is sent, and the callback is not called either.
    if (!IsOwnRoom()) return;
    const auto reply = HttpRequest::HttpPostRequest(sync_interact_url_v2, Batch(std::move(list)));
    // The request is already on its way; without a callback only its outcome is ignored.
    if (!callback) return;
    // The callbacks hold nothing of the room, which may be gone by the reply. The reply's
    // `space_version` is the server's own: nothing here keeps it.
    reply->AddCallback([callback](const Json&) { callback(true); },
                       [callback, single](const RemoteError& error) {
                           // A single op refused with kSilentRefusal does not reach the callback
                           // at all. The same code for a batch, or another code for a single op,
                           // gives callback(false).
                           if (!single || error.code != kSilentRefusal) callback(false);
                       });
}

void PersonalZoneSpaceSyncAbilityComponent::SendModelChange(const Ref<CObject>& object,
                                                            Callback callback) {
    if (!object) return;
    // The user id component is what tells an avatar from furniture here.
    if (object->HasComp<AvatarUserIdComponent>()) {
        SendSyncMsg(AvatarDataChange, AvatarBuilder::Export(object), std::move(callback));
        return;
    }
    SendSyncMsg({CreateSyncData(
        FurnitureDataChange,
        DynamicFunitureDataChange{.furn_data = FurnitureBuilder::Export(object, false)})});
}

void PersonalZoneSpaceSyncAbilityComponent::SendAvatarSitOnFurniture(
    const Ref<CObject>& entity, const std::vector<RemovedFurniture>& removed) {
    if (!entity) return;
    // The list runs from removals through the new seat to the avatar's whole state, so the
    // furniture it has left is gone before its new state is read.
    SyncList list = GetRemoveBagFurnitureMsg(removed, SpaceUid(entity));
    PostInteractStaticFurniture seat{.userid = RealUid(entity)};
    if (const auto interact = entity->GetComp<AvatarInteractComponent>())
        seat.sit_on = interact->Sit;
    list.push_back(CreateSyncData(AvatarInteractFurniture, seat));
    list.push_back(CreateSyncData(AvatarDataChange, AvatarBuilder::Export(entity)));
    SendSyncMsg(std::move(list), [](bool) {});
}

// Reads the ids from the object itself, so it has to be called while the object still has its
// components. A missing one is sent as an empty string.
void PersonalZoneSpaceSyncAbilityComponent::SendRemoveFurniture(const Ref<CObject>& object) const {
    if (!object) return;
    const auto asset = object->GetComp<AssetIdComponent>();
    const auto id = object->GetComp<ObjectIdComponent>();
    RemoveFurnituresMsg message;
    message.rm_furn.emplace().push_back(
        {asset ? asset->AssetId() : std::string(), id ? id->ObjId() : std::string()});
    SendSyncMsg({CreateSyncData(RemoveFurniture, message)});
}

// Item builders

SyncList PersonalZoneSpaceSyncAbilityComponent::GetRemoveBagFurnitureMsg(
    const std::vector<RemovedFurniture>& removed, std::string_view uid) {
    SyncList list;
    for (const auto& furniture : removed) {
        // An entry without a model has nothing to describe the furniture with and is left out.
        if (!furniture.Model) continue;
        // A held prop needs its holder's id in the op, other furniture does not. A chair followed
        // by a held cup gives FurnitureRecycle, then RemoveBagHeld, in the order of the input.
        if (furniture.IsHoldProp) {
            HoldFurnitureDataChange held;
            held.furn_data = furniture.Model;
            held.userid = uid;
            list.push_back(CreateSyncData(RemoveBagHeld, held));
        } else {
            list.push_back(CreateSyncData(FurnitureRecycle,
                                          DynamicFunitureDataChange{.furn_data = furniture.Model}));
        }
    }
    return list;
}

SyncList PersonalZoneSpaceSyncAbilityComponent::GetRemoveBagFurnitureMsg(
    const std::vector<Ref<CObject>>& removedFurnitures, std::string_view uid) {
    return GetRemoveBagFurnitureMsg(RemovedFurniture::Capture(removedFurnitures), uid);
}

SyncList PersonalZoneSpaceSyncAbilityComponent::GetBagAvatarAnim(
    const Ref<CObject>& avatar, const std::vector<RemovedFurniture>& removed) {
    // Without an avatar the list is empty, and the removals are left out too.
    if (!avatar) return {};
    SyncList list = GetRemoveBagFurnitureMsg(removed, SpaceUid(avatar));
    list.push_back(CreateSyncData(AvatarDataChange, AvatarBuilder::Export(avatar)));
    return list;
}

SyncList PersonalZoneSpaceSyncAbilityComponent::GetBagAvatarAnim(
    const Ref<CObject>& avatar, const std::vector<Ref<CObject>>& list) {
    return GetBagAvatarAnim(avatar, RemovedFurniture::Capture(list));
}

SyncList PersonalZoneSpaceSyncAbilityComponent::GetAvatarCreateAndSitOnFurniture(
    const Ref<CObject>& entity, std::string_view objId,
    const std::vector<RemovedFurniture>& removed, bool isSit) const {
    if (!entity) return {};
    const auto bag = entity->GetComp<AvatarBagSitFurnitureComponent>();
    // An avatar with no bag furniture gives an empty list, whatever `removed` holds.
    if (!bag || bag->Furniture().empty()) return {};
    SyncList list = GetRemoveBagFurnitureMsg(removed, SpaceUid(entity));
    // The furniture is announced before the avatar that uses it. If the id is unknown or its
    // object is being destroyed, this op is left out and the avatar's state still follows.
    if (const auto placed = Element(objId)) {
        list.push_back(CreateSyncData(
            PlaceDynamicFurniture,
            PostAddDynamicFurniture{.userid = RealUid(entity),
                                    .interact_type = isSit ? 1 : 2,
                                    .furniture_info = FurnitureBuilder::Export(placed, false)}));
    }
    list.push_back(CreateSyncData(AvatarDataChange, AvatarBuilder::Export(entity)));
    return list;
}

SyncList PersonalZoneSpaceSyncAbilityComponent::GetAvatarCreateAndSitOnFurniture(
    const Ref<CObject>& entity, std::string_view objId,
    const std::vector<Ref<CObject>>& removedFurnitures, bool isSit) const {
    return GetAvatarCreateAndSitOnFurniture(entity, objId,
                                            RemovedFurniture::Capture(removedFurnitures), isSit);
}

// Receiving

Ref<CObject> PersonalZoneSpaceSyncAbilityComponent::Element(std::string_view objectId) const {
    if (objectId.empty()) return nullptr;
    const auto found = cso->GetChildByKey<ObjectIdComponent>(objectId);
    // An object that is being destroyed is treated as gone, so ops no longer act on it.
    return found && !found->Destroying() ? found : nullptr;
}

void PersonalZoneSpaceSyncAbilityComponent::RemoveElement(std::string_view objectId) const {
    // An unknown id is ignored, so a removal that arrives twice does nothing the second time.
    if (!Element(objectId)) return;
    if (const auto furniture = cso->GetAbility<SpaceFurnitureAbility>()) {
        furniture->FurnitureRemove(objectId);
    }
}

void PersonalZoneSpaceSyncAbilityComponent::ProcessSingleMsg(
    const UserSpaceOnTheFlyItemMsg& item) const {
    // While the zone is being edited no op is applied to the room. The backup is only marked as
    // changed, and the op itself is not kept.
    if (const auto zone = cso->Parent(); zone && zone->IsInState<PersonalZoneEditState>()) {
        if (const auto backup = zone->GetComp<PersonalZoneBackupDataComponent>()) {
            backup->IsDataChanged = true;
        }
        return;
    }
    const auto number = item.OptNumber();
    // An op type that is no number throws and so ends the batch in Receive, whereas a number that
    // is no op, handled below, skips just this one.
    if (!number) throw JsonError(fmt::format("opt_type {} is no number", item.opt_type.dump()));
    const auto op = item.OptType();
    if (!op) return;  // Infinity is no op.
    // The number may match none of the enumerators; it then lands in the default case and is
    // ignored.
    switch (static_cast<RoomDataSyncType>(*op)) {
        case FurnitureDataChange: {
            const auto change = item.Data<FunitureDataChange>();
            if (!change.furn_data) return;
            const auto furniture = Element(change.furn_data->ObjectId());
            const auto grid = cso->GetAbility<SpaceGridAbility>();
            if (!furniture || !grid || !furniture->HasComp<SpacePlacementComponent>()) return;
            // The furniture is taken off the grid at its old placement before it is laid down at
            // the new one; the other way round, the grid would be asked to clear a place already
            // overwritten.
            grid->CollectObject(furniture);
            grid->LayDownObject(furniture, change.furn_data->Placement());
            return;
        }
        case FurnitureRecycle: {
            const auto recycle = item.Data<GetRemoveDynamicFurniture>();
            // The furniture goes first, and then the avatars it affects stop interacting. Either
            // part may be missing: without furniture data the avatars are still handled.
            if (recycle.furn_data) RemoveElement(recycle.furn_data->ObjectId());
            const auto avatars = cso->GetAbility<SpaceAvatarAbility>();
            const auto interact = cso->GetAbility<SpaceAvatarInteractAbility>();
            if (!recycle.affect_avatar_infos || !avatars || !interact) return;
            for (const auto& model : *recycle.affect_avatar_infos) {
                // Models without a user id cannot be matched to an avatar and are passed over.
                if (!model || !model->UserId) continue;
                if (const auto avatar = avatars->GetAvatar(*model->UserId)) {
                    interact->StopInteract(avatar, false);
                }
            }
            return;
        }
        case AvatarDataChange: {
            if (const auto model = item.Data<Ref<SpaceAvatarModel>>()) AvatarUpdate(*model);
            return;
        }
        // Nothing is applied for this op. SendAvatarSitOnFurniture sends an AvatarDataChange right
        // after it, and the seat is taken from that one.
        case AvatarInteractFurniture: return;
        case RemoveBagHeld: {
            const auto held = item.Data<HoldFurnitureDataChange>();
            if (held.furn_data) RemoveElement(held.furn_data->ObjectId());
            return;
        }
        case RemoveFurniture: {
            const auto removal = item.Data<UpdateFurnitureMsg>();
            if (removal.furn_data) RemoveElement(removal.furn_data->ObjectId());
            return;
        }
        case AddNote:
        case AddGift: {
            const auto arrival = item.Data<GiftInSpaceMsg>();
            // Removals run before the check for a twin, so one op can replace a furniture with
            // another under the same id.
            for (const auto& gone : arrival.rm_furn.value_or(std::vector<FurnitureNeedRemove>())) {
                RemoveElement(gone.object_id);
            }
            // An arrival under an id that the room holds already would leave a twin behind, which
            // the next save would store; it is refused instead.
            if (arrival.furn_data && Element(arrival.furn_data->ObjectId())) {
                // The throw also ends the batch: Receive logs it and applies none of the later
                // ops.
                throw Error("{} is in the room already", arrival.furn_data->ObjectId());
            }
            const auto furniture = cso->GetAbility<SpaceFurnitureAbility>();
            if (arrival.furn_data && furniture) {
                furniture->LoadFurniture<FurnitureBuilder>(arrival.furn_data, false);
            }
            return;
        }
        default: return;
    }
}

void PersonalZoneSpaceSyncAbilityComponent::AvatarUpdate(const SpaceAvatarModel& model) const {
    const auto avatars = cso->GetAbility<SpaceAvatarAbility>();
    const auto avatar = avatars && model.UserId ? avatars->GetAvatar(*model.UserId) : nullptr;
    // Only an avatar that is already in the room is updated; a model for an unknown user creates
    // none.
    if (!avatar) return;
    if (const auto interact = FastAvatar(avatar).AvatarInteract()) {
        interact->SetValue(model.SitOn, model.HoldOn);
    }
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    // Taken off the grid while its old position and size are still in place, and laid down again
    // only after both have been replaced.
    if (grid) grid->CollectObject(avatar);
    if (const auto motion = FastAvatar(avatar).AvatarMotion()) motion->SetValue(model.Motion);
    const auto placement = avatar->GetComp<SpacePlacementComponent>();
    if (placement) {
        // The direction stays the avatar's own.
        placement->SetPos(model.Position);
        placement->SetRotation(model.Rotation);
    }
    if (const auto size = avatar->GetComp<SizeComponent>()) {
        // The size is worked out from the received model, not from the avatar as it stands.
        size->SetSize(AvatarHelper::CalculateAvatarSize(model));
    }
    // Has to stay last: the grid should see the new position, rotation and size together.
    if (grid && placement) grid->LayDownObject(avatar);
}

bool PersonalZoneSpaceSyncAbilityComponent::AvatarIsUseAsset(const Ref<CObject>& avatar,
                                                             std::string_view assetId) const {
    if (!avatar) return false;
    const auto motion = FastAvatar(avatar).AvatarMotion();
    // Motions are keyed by asset id and can be looked up directly. Bag furniture is keyed by
    // object id, so each piece has to be found in the room first to learn its asset.
    if (motion && motion->Motion().Find(assetId)) return true;
    const auto bag = FastAvatar(avatar).AvatarBagSitFurniture();
    if (!bag) return false;
    for (const auto& [objectId, seat] : bag->Furniture()) {
        const auto furniture = Element(objectId);
        // Furniture that is no longer in the room counts as not using the asset.
        const auto asset = furniture ? FastFurniture(furniture).AssetId() : nullptr;
        if (asset && asset->AssetId() == assetId) return true;
    }
    return false;
}

// The room's channel

void PersonalZoneSpaceIMAbility::OnActive(bool active) {
    if (active) {
        NativeIMManager::Instance()->AddIMReceive(ImType::Room,
                                                  {this, &PersonalZoneSpaceIMAbility::OnIMReceive});
    } else {
        // The receiver is taken off by channel type alone, without naming this object.
        NativeIMManager::Instance()->RemoveIMReceive(ImType::Room);
    }
}

void PersonalZoneSpaceIMAbility::OnRemove() {
    OnActive(false);
}

Routine PersonalZoneSpaceIMAbility::OnIMReceive(std::string, Json envelope, Ref<ServiceResult>) {
    // Receive logs its errors and returns, so a bad message does not make this routine fail,
    // unlike the one on the zone's channel.
    Receive(envelope);
    co_return;
}

void PersonalZoneSpaceIMAbility::Receive(const Json& envelope) const {
    std::optional<RoomSyncDecoder::Message> message;
    try {
        message = RoomSyncDecoder::Read(envelope);
    } catch (const std::exception& error) {
        Log::Error("房间同步消息无法解析: {}", error.what());
        return;
    }
    if (!message) return;
    if (message->poke) {
        Poke();
        // A message with a poke is finished here. Past this point a batch is taken for granted and
        // dereferenced without a test, so the decoder has to supply one or the other.
        return;
    }
    const auto space = FastPersonalZoneSpace(cso).SpaceIdData();
    const auto& batch = *message->batch;
    // A batch meant for another room is dropped whole, as is one that arrives before this room has
    // its id data.
    if (!space || batch.space_id != space->SpaceId()) return;
    const auto sync = cso->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    if (!sync) return;
    for (std::size_t index = 0; index < batch.opt_list.size(); ++index) {
        // Asked before each op, because the room may go down while a batch is being applied.
        if (cso->Destroying()) return;
        try {
            sync->ProcessSingleMsg(batch.opt_list[index]);
        } catch (const std::exception& error) {
            // The ops before it stay applied; the rest of the batch is dropped.
            Log::Error("房间同步的第 {} 项无法应用: {}", index, error.what());
            // With five ops of which the one at index 2 fails, 0 and 1 stay applied and 3 and 4
            // are not tried.
            return;
        }
    }
}

void PersonalZoneSpaceIMAbility::Poke() const {
    const auto space = FastPersonalZoneSpace(cso).SpaceIdData();
    const auto avatars = cso->GetAbility<SpaceAvatarAbility>();
    if (!space || !avatars) return;
    // The poked avatar is the user's own in this room, so its id is built from the user's id and
    // the room's; the message itself is not consulted.
    const auto avatar = avatars->GetAvatar(
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, space->SpaceId()));
    const auto poke = avatar ? FastAvatar(avatar).AvatarPoke() : nullptr;
    // Only marks the avatar as poked. SpaceAvatarInteractAnimView watches this component, plays
    // the reaction and resets the mark.
    if (poke) poke->BePoke();
}

}  // namespace diorama

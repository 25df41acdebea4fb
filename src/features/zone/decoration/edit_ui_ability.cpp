/*
 * Carries out the actions of a zone's edit state: leaving with or without a save, undo and redo,
 * the plain-room reset, rotation, and the loading and saving of sample rooms. SaveZoneData exports
 * the live zone onto the model stack, and RestoreZoneData and ForwardZoneData pass a stacked
 * document to the element ability, which applies it. A save works on the live zone: the owner's
 * avatar and the gifts go in first, then the zone is exported and posted, and Cleanup takes them
 * out after most refusals. The backup document with its IsDataChanged flag decides whether leaving
 * fetches the room again. Code that runs on after a wait checks for cancellation or a destroyed
 * zone before it touches the zone.
 */
#include "features/zone/decoration/edit_ui_ability.h"

#include "bridge/http_request.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/element_ability.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "features/zone/states/edit_state.h"
#include "kit/clone_utility.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/shop/business_manager.h"
#include "services/shop/cart_records.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/interact_component.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/waiting_panel.h"

namespace diorama {
namespace {

// The built-in plain room: one block, plain walls and floor, nothing in it.
constexpr char kDefaultSimpleInfo[] = R"({
  "space_info": {
    "space_common": {
      "background": {"object_id": "", "asset_id": "DefaultBackground",
                     "color": {"r": 215, "g": 215, "b": 215, "a": 215}},
      "climate": {"object_id": "", "asset_id": "196074434229068115"},
      "light": [{"object_id": "", "asset_id": "209061255602958337"}],
      "bgm": null
    },
    "sf_space": {
      "space_id": "default_room",
      "all_furniture_infos": [],
      "block_infos": [{
        "index": 0, "position": {"x": 0, "y": 0, "z": 0},
        "wall_left": {"object_id": "", "asset_id": "201151034889007109",
                      "color": {"r": 229, "g": 229, "b": 229, "a": 255},
                      "ornament_info": {"object_id": "", "asset_id": "302114536570433537"}},
        "wall_right": {"object_id": "", "asset_id": "302118398815580161",
                       "color": {"r": 229, "g": 229, "b": 229, "a": 255},
                       "ornament_info": {"object_id": "", "asset_id": "302118241973776385"}},
        "floor": {"object_id": "", "asset_id": "201151035077750821",
                  "color": {"r": 229, "g": 229, "b": 229, "a": 255}}
      }],
      "user_avatar_infos": [],
      "data_version": 3, "min_code_version": 3, "min_api_version": ""
    }
  },
  "space_cfg": {"snapshot": ""}
})";

// The error record can arrive as JSON text inside a string or as a JSON object, so both forms are
// parsed. A result of any other kind, such as null, gives an empty record, and callers need no
// check of their own before reading it.
SaveErrorResult ReadSaveError(const RemoteError& error) {
    try {
        if (error.result.is_string())
            return FromJsonText<SaveErrorResult>(error.result.get<std::string>());
        if (error.result.is_object()) return FromJson<SaveErrorResult>(error.result);
    } catch (const JsonError&) {
        // An unreadable record is an empty one: the table's plain rows still apply.
    }
    return {};
}

// Sets the tween options a piece of furniture moves with. An options component that is already
// there is reused, so repeated rotations don't add a second one.
void GlideWithTween(const Ref<CObject>& furniture) {
    auto tween = FastFurniture(furniture).FurnitureMoveTweenOptions();
    if (!tween) tween = furniture->AddComp<FurnitureMoveTweenOptions>();
    tween->SetTweenType(FurnitureMoveTweenType::Move);
    tween->SetWithTween(true);
}

}  // namespace

// Takes the first room that isn't destroyed. The collection can still list destroyed rooms, so
// callers must go through here and handle null.
Ref<CObject> PersonalZoneEditUIAbility::Room() const {
    for (const auto& room : cso->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroyed()) return room;
    }
    return nullptr;
}

// Looks up an object of the zone by its object id. An empty id and a destroyed object both count
// as absent, so callers can pass ids straight from a document or a server record, where they may
// be empty.
Ref<CObject> PersonalZoneEditUIAbility::ZoneChild(std::string_view objectId) const {
    if (objectId.empty()) return nullptr;
    const auto child = cso->GetChildByKey<ObjectIdComponent>(objectId);
    return child && !child->Destroyed() ? child : nullptr;
}

void PersonalZoneEditUIAbility::Toast(std::string_view text) {
    if (const auto toast = MyApp::GetAbility<ToastAbility>()) toast->ShowNAToast(text);
}

void PersonalZoneEditUIAbility::WeakVibration() {
    if (const auto vibration = MyApp::GetAbility<VibrationAbility>()) {
        vibration->PhoneVibration(VibrationAbility::VibrationType::Weak);
    }
}

// Save and discard

Task<std::pair<Ref<ZoneInfoModel>, bool>> PersonalZoneEditUIAbility::GetSpaceModel() {
    // Without a space id context the request goes out with an empty id. A cancelled wait is
    // reported like a failed load, as a null model and false, so callers need only one failure
    // path.
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const auto fetched = co_await AttachTaskToComp(
        PersonalZoneLoadAbility::LoadSpaceData(spaceId ? spaceId->SpaceId : "", false));
    if (IsCanceled()) co_return {nullptr, false};
    co_return {fetched.zoneData, fetched.success};
}

// Asks for confirmation only when the model stack holds at least two documents; with none or one,
// the edit is discarded at once. isOnReturn blocks further taps from here until WatchReturnDialog
// or Discard clears it.
void PersonalZoneEditUIAbility::OnClickReturn() {
    if (isOnReturn) return;
    isOnReturn = true;
    const auto stack = FastPersonalZone(cso).PersonalZoneModelStackData();
    if (!stack || stack->Count() < 2) {
        Discard();
        return;
    }
    const auto dialog = MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {"取消装修将丢失所有修改", Action<>(this, [this] { Discard(); }), nullptr, "确认",
         "再想想"});
    WatchReturnDialog(dialog);
}

Task<> PersonalZoneEditUIAbility::WatchReturnDialog(Ref<Object> dialog) {
    // However the question goes away, by a button, the cross or back, the next tap may ask again;
    // only a discard that it started keeps the flag until it is done.
    const auto panel = dialog.Cast<CSOPanel>();
    // A dialog that isn't a CSOPanel gives a null panel, which ends the wait at once instead of
    // leaving it to run for good.
    co_await AttachTaskToComp(engine::WaitUntil(
        [panel] { return !panel || panel->PanelStatus() == CSOPanelStatus::Close; }));
    // The confirm action runs at the end of the frame in which the dialog closed.
    co_await AttachTaskToComp(engine::NextFrame());
    if (IsCanceled()) co_return;
    // After "think again" discarding_ is false and the flag is cleared here. After a confirm,
    // Discard has set discarding_, so the flag stays up until Discard clears both; clearing it
    // here would let a second tap start another discard over the running one.
    if (!discarding_) isOnReturn = false;
}

// Puts the room back to its saved document. An unchanged backup is used as it is; a changed one is
// fetched again, with the backup as the fallback when the fetch fails, is late or brings no
// space_info.
Task<> PersonalZoneEditUIAbility::Discard() {
    discarding_ = true;
    const auto backup = FastPersonalZone(cso).PersonalZoneBackupData();
    Ref<ZoneDataModel> document = backup ? backup->Value() : nullptr;
    if (backup && backup->IsDataChanged) {
        std::optional<std::pair<Ref<ZoneInfoModel>, bool>> fetched;
        // The task runs without being awaited, so it can be polled through IsDone. That allows the
        // time limit: awaiting it directly would hold the exit for as long as the request takes.
        const Task<std::pair<Ref<ZoneInfoModel>, bool>> fetch = GetSpaceModel();
        const bool inTime = co_await AttachTaskToComp(
            engine::WaitUntilOrTimeout([fetch] { return fetch.IsDone(); }, kDiscardFetchSeconds));
        if (IsCanceled()) co_return;
        // Result is read only when the task finished in time and didn't fail. In the other cases
        // `fetched` stays empty and the backup document is kept.
        if (inTime && !fetch.IsFailed()) fetched = fetch.Result();
        if (fetched && fetched->second && fetched->first && fetched->first->space_info) {
            document = fetched->first->space_info;
        }
    }
    FastPersonalZone(cso).PersonalZoneStateFlagData()->enterPreviewState = true;
    // The zone leaves the edit state in a later frame, and a page of gifts that came back before
    // that would be dropped: the room is applied once the zone is out of it.
    const Ref<CObject> zone = cso;
    // The zone is captured by its own reference, so the condition doesn't reach through this
    // component while it is polled. If the zone hasn't left the edit state when the limit runs
    // out, the document is applied anyway.
    co_await AttachTaskToComp(engine::WaitUntilOrTimeout(
        [zone] { return !zone->IsInState<PersonalZoneEditState>(); }, kDiscardLeaveSeconds));
    if (IsCanceled()) co_return;
    if (const auto elements = FastPersonalZone(cso).PersonalZoneElementAbility()) {
        elements->Update(document, true);
    }
    discarding_ = false;
    isOnReturn = false;
}

// Saves the room. The owner's avatar has to be in the zone before the export, so it is restored
// from the saved document or made new, and then given a place. When no place can be found nothing
// is posted and the zone stays in the edit state.
Task<> PersonalZoneEditUIAbility::OnClickDone() {
    const auto backup = FastPersonalZone(cso).PersonalZoneBackupData();
    Ref<ZoneDataModel> document = backup->Value();
    if (backup->IsDataChanged) {
        const auto [fetched, success] = co_await GetSpaceModel();
        if (IsCanceled() || cso->Destroyed()) co_return;
        if (success && fetched && fetched->space_info) {
            // The fetched document also replaces the backup, because RecoverGift reads the backup
            // and not this local. Without this line the avatar would come from the new document
            // and the gifts from the old one.
            backup->SetData(fetched->space_info);
            document = fetched->space_info;
        }
    }

    const auto room = Room();
    if (!room) co_return;
    const std::string myId = DataCenter::Instance()->MyUserId;
    const std::string ownerKey =
        AvatarHelper::RealUid2SpaceUid(myId, FastPersonalZoneSpace(room).SpaceIdData()->SpaceId());
    const auto avatars = room->GetAbility<SpaceAvatarAbility>();
    // An owner who is already in the zone keeps her present place, and the whole restore is
    // skipped. This also covers a second tap after a refusal that returned without Cleanup.
    if (!cso->GetChildByKey<AvatarUserIdComponent>(ownerKey)) {
        Ref<SpaceAvatarModel> owner;
        if (document && document->sf_space) {
            for (const auto& avatar : document->sf_space->AvatarList) {
                if (avatar && avatar->UserId == myId) {
                    // The avatar is copied because the steps below erase seats and held items and
                    // may move it. Working on the shared model would change the backup document,
                    // which a later discard may still apply.
                    owner = CloneUtility::DeepCopyWithJsonConvert(avatar);
                    break;
                }
            }
        }
        if (!owner) {
            Toast("主人不存在");
            owner = New<SpaceAvatarModel>();
            owner->UserId = myId;
        }
        // Must run before the placement. It drops seats whose furniture has left the zone, so that
        // ResetAvatarPlacement, which looks only at the first seat, doesn't start from a stale
        // one.
        ResetAvatarBagAndMotion(*owner);
        if (!ResetAvatarPlacement(*owner, room)) {
            Toast("至少需要一个空位放置主人~");
            co_return;
        }
        if (ZoneChild(owner->ObjectId()) || cso->GetChildByKey<AvatarUserIdComponent>(ownerKey)) {
            avatars->AvatarRemove(ownerKey);
        }
        avatars->LoadAvatar(owner, nullptr, false);
    }
    RecoverGift();

    const auto body = New<ZoneInfoModel>();
    body->space_info = PersonalZoneBuilder::Export(cso, true, false);
    const auto reply = co_await HttpRequest::HttpPostRequest(kSavePath, ToJson(body));
    // The user may have left the edit state while the request was under way. The reply is then
    // dropped, so it can neither trigger a preview nor remove furniture from a room that is no
    // longer being edited.
    if (cso->Destroyed() || !cso->IsInState<PersonalZoneEditState>()) co_return;
    if (reply->IsValid()) {
        if (const auto snapshot = FastPersonalZone(cso).PersonalZoneSnapshotRoomAbility()) {
            snapshot->SpaceSnapshot();
        }
        FastPersonalZone(cso).PersonalZoneStateFlagData()->enterPreviewState = true;
        if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility())
            gifts->LoadGifts(true);
        if (const auto notes = room->GetAbility<PersonalZoneSpaceNoteAbility>()) {
            notes->LoadNotes(true);
        }
        co_return;
    }
    OnSaveFailed(reply->Error(), ownerKey);
}

// Turns a refused save into a message and, where the server names the furniture at fault, removes
// that furniture so the next save can get past it. The zone stays in the edit state.
void PersonalZoneEditUIAbility::OnSaveFailed(const RemoteError& error,
                                             const std::string& ownerKey) {
    const SaveErrorResult detail = ReadSaveError(error);
    const auto room = Room();
    const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr;
    // Returns true only if the zone held the object and its removal was asked for. The overlap
    // case uses this to decide whether to turn to the other item.
    const auto removeIfHeld = [&](const std::string& objectId) {
        if (!furniture || !ZoneChild(objectId)) return false;
        furniture->FurnitureRemove(objectId);
        return true;
    };
    switch (error.code) {
        case 30405:
            // Without its conflict record a refusal of this code is like any other.
            if (!detail.conflict_info) break;
            if (detail.conflict_info->conflict_type == 1) {
                Toast("空间中存在重叠的家具,已移除");
                // One of the two overlapping pieces is enough to clear the conflict, so item2 is
                // tried only when item1 isn't in the zone. If both are present, item1 goes and
                // item2 stays.
                if (!removeIfHeld(detail.conflict_info->item1)) {
                    removeIfHeld(detail.conflict_info->item2);
                }
            } else {
                Toast("空间中存在超出范围的家具,已移除");
                removeIfHeld(detail.conflict_info->item1);
            }
            Cleanup(ownerKey);
            return;
        case 30412: Toast("空间已被封禁，暂无法操作"); return;
        // These two codes end without a toast and without Cleanup, so the owner's avatar stays in
        // the zone.
        case -125:
        case -109: return;
        default: break;
    }
    Toast("保存空间失败");
    Cleanup(ownerKey);
}

// Undoes what OnClickDone added for the export: the gifts, the notes and the owner's avatar leave
// the zone so that editing can go on. ownerKey must be the key made by RealUid2SpaceUid, not the
// plain user id.
void PersonalZoneEditUIAbility::Cleanup(const std::string& ownerKey) const {
    RemoveGiftAndNote();
    if (const auto room = Room()) {
        if (const auto avatars = room->GetAbility<SpaceAvatarAbility>()) {
            avatars->AvatarRemove(ownerKey);
        }
    }
}

void PersonalZoneEditUIAbility::RecoverGift() const {
    const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility();
    const auto backup = FastPersonalZone(cso).PersonalZoneBackupData()->Value();
    if (gifts && backup) gifts->RecoverDIYGift(backup->sf_space);
}

void PersonalZoneEditUIAbility::RemoveGiftAndNote() const {
    if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility()) {
        gifts->RemoveAllPackagedDIYGift();
    }
    if (const auto notes = PersonalZoneSpaceNoteAbility::OfZone(cso)) notes->RemoveAll();
}

// Drops what the avatar sits on, holds or carries when that furniture is no longer in the zone.
// Seats are also dropped when CheckRootOnAir reports the furniture; held and carried items have no
// such test.
void PersonalZoneEditUIAbility::ResetAvatarBagAndMotion(SpaceAvatarModel& avatarModel) const {
    const auto room = Room();
    const auto interact = room ? room->GetAbility<SpaceAvatarInteractAbility>() : nullptr;
    if (avatarModel.SitOn) {
        // The loop runs over a copy because it erases from the map itself. Erasing the current
        // entry of the map being walked would invalidate the loop's iterator.
        const auto entries = *avatarModel.SitOn;
        for (const auto& [objectId, seat] : entries) {
            const auto furniture = ZoneChild(objectId);
            if (!furniture || (interact && interact->CheckRootOnAir(furniture))) {
                avatarModel.SitOn->erase(objectId);
            }
        }
    }
    if (avatarModel.HoldOn) {
        const auto entries = *avatarModel.HoldOn;
        for (const auto& [objectId, hold] : entries) {
            if (!ZoneChild(objectId)) avatarModel.HoldOn->erase(objectId);
        }
    }
    if (avatarModel.BagFurniture) {
        const auto entries = *avatarModel.BagFurniture;
        for (const auto& [objectId, seat] : entries) {
            if (!ZoneChild(objectId)) avatarModel.BagFurniture->erase(objectId);
        }
    }
}

// Finds a place for the avatar and writes it into the model. It tries in turn the seat in the
// model, the saved position, a free spot found by the grid, and a seat on any sit prop. False
// means all of these failed, and the model should not be loaded then.
bool PersonalZoneEditUIAbility::ResetAvatarPlacement(SpaceAvatarModel& avatarModel,
                                                     const Ref<CObject>& room) const {
    Vector3Int size = AvatarHelper::CalculateAvatarSize(avatarModel);
    // Motions that have no size of their own (a dance, a held prop) give none; the owner still
    // stands on a footprint, or the grid would let her stand inside the furniture.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) size = AvatarHelper::GetAvatarDefaultSize();
    const std::string userId = avatarModel.UserId.value_or("");
    if (avatarModel.SitOn && !avatarModel.SitOn->empty()) {
        const auto& [objectId, seat] = *avatarModel.SitOn->begin();
        if (const auto furniture = ZoneChild(objectId)) {
            if (const auto interaction = FastFurniture(furniture).FurnitureInteract()) {
                // The furniture is told who sits on it as well, since the model alone records only
                // the avatar's side. The seat counts as a valid place even if the furniture has no
                // interact component.
                interaction->SetSit(userId, seat.PosIndex, seat.AnimIndex);
            }
            return true;
        }
        avatarModel.SitOn->clear();
    }
    const auto grid = room->GetAbility<SpaceGridAbility>();
    if (!grid) return false;
    const FurniturePlacement placement{avatarModel.Position, FaceDirection::FaceY,
                                       avatarModel.Rotation};
    // The saved position is kept only if the footprint hits nothing and lies wholly inside the
    // room. A partial overlap with the room's space is not enough, as furniture or walls may have
    // changed since the position was saved.
    if (!grid->CheckPlacementCollision(size, placement) &&
        grid->CheckPlacementInRoomSpace(size, placement) == OverlapType::Allin) {
        return true;
    }
    // The free spot brings its own rotation, because the footprint was found to fit that way
    // round. Position takes the minimum corner of the bounds, not the centre.
    if (const auto free = grid->GetFreeBounds(::Asset::YDirection, size, kNoNearPoint)) {
        avatarModel.Rotation = free->rotation;
        avatarModel.Position = free->bounds.min;
        return true;
    }
    for (const auto& prop : cso->GetCollection<PropConfComponent>()->ObjectList()) {
        if (prop->Destroyed()) continue;
        const auto assetId = FastFurniture(prop).AssetId();
        const ::Asset::Prop* conf = nullptr;
        if (!assetId || !AvatarHelper::IsSitProp(assetId->AssetId(), &conf) || !conf) continue;
        // Worked out before SitOn is replaced below, so the check sees the avatar as it was. Its
        // result supplies a held item set and a motion that go with the new seat.
        const auto conflict =
            AvatarHelper::InteractConflic(room, avatarModel, assetId->AssetId(), 0);
        avatarModel.SitOn.emplace();
        if (conflict) {
            avatarModel.HoldOn = conflict->HoldOn;
            avatarModel.Motion = conflict->Motion;
        }
        // A prop can pass IsSitProp and still list no seats, in which case the search goes on.
        // Otherwise the avatar takes seat 0 with animation 0, both in the model and on the
        // furniture.
        if (conf->seat_list_size() > 0) {
            const std::string objectId(FastFurniture(prop).ObjectId()->ObjId());
            (*avatarModel.SitOn)[objectId] = SpaceSitModel{};
            if (const auto interaction = FastFurniture(prop).FurnitureInteract()) {
                interaction->SetSit(userId, 0, 0);
            }
            return true;
        }
    }
    return false;
}

// History

void PersonalZoneEditUIAbility::SaveZoneData() {
    // Stores a full export of the zone, not a difference, so each undo or redo step can be applied
    // by itself.
    FastPersonalZone(cso).PersonalZoneModelStackData()->Push(
        PersonalZoneBuilder::Export(cso, false, true));
}

void PersonalZoneEditUIAbility::ClearZoneData() {
    FastPersonalZone(cso).PersonalZoneModelStackData()->Clear();
}

void PersonalZoneEditUIAbility::Apply(const Ref<ZoneDataModel>& doc) {
    if (const auto elements = FastPersonalZone(cso).PersonalZoneElementAbility()) {
        elements->Update(doc, false);
    }
}

// Steps back in the history. An empty stack is left alone. The present colours are written into
// the document before it is applied, so undo moves furniture but doesn't repaint the room.
void PersonalZoneEditUIAbility::RestoreZoneData() {
    const auto stack = FastPersonalZone(cso).PersonalZoneModelStackData();
    if (stack->Count() == 0) return;
    const auto& doc = stack->Back();
    CorrectZoneData(*doc);
    Apply(doc);
}

// The redo side of RestoreZoneData, with the same colour correction; without it a redo would bring
// back the colours stored with that step.
void PersonalZoneEditUIAbility::ForwardZoneData() {
    const auto stack = FastPersonalZone(cso).PersonalZoneModelStackData();
    if (stack->Count() == 0) return;
    const auto& doc = stack->Forward();
    CorrectZoneData(*doc);
    Apply(doc);
}

// Copies the live colours into a history document, which it changes in place. For example, if the
// floor was grey when the step was stored and is red now, undoing to that step leaves the floor
// red while the rest goes back.
void PersonalZoneEditUIAbility::CorrectZoneData(ZoneDataModel& doc) const {
    const Ref<SpaceBlockModel> block =
        doc.sf_space && !doc.sf_space->BlockList.empty() ? doc.sf_space->BlockList[0] : nullptr;
    for (const auto& element : cso->GetCollection<ColorParamComponent>()->ObjectList()) {
        if (element->Destroyed()) continue;
        const ColorParam& color = Fast(element).ColorParam()->ColorParam();
        if (element->HasComp<WallTypeComponent>()) {
            const auto objectId = Fast(element).ObjectId();
            if (!block || !objectId) continue;
            // The colour is carried over only if the document has the same object as the zone. If
            // the step used another wall, the ids differ and that wall keeps the colour stored
            // with it. Only the first block of the document is looked at.
            if (block->LeftWall && objectId->ObjId() == block->LeftWall->ObjectId()) {
                block->LeftWall->ColorParam = color;
            }
            if (block->Floor && objectId->ObjId() == block->Floor->ObjectId()) {
                block->Floor->ColorParam = color;
            }
        } else if (element->HasComp<SpaceCSOBackgroundComponent>()) {
            // The background is matched by its component alone, without an id, so its present
            // colour goes onto whichever background the document names.
            if (doc.space_common && doc.space_common->BackgroundModel) {
                doc.space_common->BackgroundModel->ColorParam = color;
            }
        }
    }
}

// Parses the text anew on each call, so every caller gets its own model and may change it or hand
// its parts on.
Ref<ZoneInfoModel> PersonalZoneEditUIAbility::DefaultSimpleInfo() {
    return FromJsonText<Ref<ZoneInfoModel>>(kDefaultSimpleInfo);
}

Task<> PersonalZoneEditUIAbility::OnClickResetToDefault() {
    const auto plain = DefaultSimpleInfo();
    const auto doc = New<ZoneDataModel>();
    // The parts are shared, not copied, which does no harm here because `plain` was parsed just
    // for this call and is dropped at its end.
    doc->sf_space = plain->space_info->sf_space;
    doc->space_common = plain->space_info->space_common;
    if (const auto elements = FastPersonalZone(cso).PersonalZoneElementAbility()) {
        co_await AttachTaskToComp(elements->Update(doc, false));
    }
}

// Rotates the selected furniture and returns true only if it turned. Having no selection, or a
// prop that can't rotate, gives false silently; the toast is kept for a turn that the furniture
// ability refused.
bool PersonalZoneEditUIAbility::OnClickRotate() {
    const auto selection = FastPersonalZone(cso).SpaceSelectionAbility();
    const auto selected = selection ? selection->SelectCSObject() : nullptr;
    if (!selected || selected->Destroyed()) return false;
    const auto conf = FastFurniture(selected).PropConf();
    if (!conf || !conf->CanRotation()) return false;
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const auto room =
        spaceId ? cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
    const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr;
    const auto placement = selected->GetComp<SpacePlacementComponent>();
    if (!furniture || !placement) return false;
    if (!furniture->FurnitureRotate(selected, placement->GetPlacement())) {
        Toast("无法旋转，检查物品堆叠情况");
        return false;
    }
    WeakVibration();
    // The glide is set only after the rotation was accepted. Everything stacked on the piece gets
    // the same options, or the pieces on top would not glide along with the one that carries them.
    GlideWithTween(selected);
    if (const auto relation = FastFurniture(selected).FurnitureRelationComponet()) {
        std::vector<Ref<CObject>> stacked;
        relation->GetAllChilds(stacked);
        for (const auto& child : stacked) {
            if (child && !child->Destroyed()) GlideWithTween(child);
        }
    }
    return true;
}

// Sample rooms

Task<std::pair<bool, Ref<SimpleZoneInfoModel>>> PersonalZoneEditUIAbility::LoadSampleSpaceData(
    std::string sampleId) {
    const auto reply =
        co_await HttpRequest::HttpGetRequest(kSampleDetailPath, Json{{"sample_id", sampleId}});
    auto sample = reply->TryResultAs<Ref<SimpleZoneInfoModel>>();
    // Two failures are told apart from a sample here: a reply that can't be read as one, and a
    // reply that reads as null. Both give false with a null model.
    if (!sample || !*sample) co_return {false, nullptr};
    co_return {true, *sample};
}

Task<std::pair<bool, Ref<ZoneInfoModel>>> PersonalZoneEditUIAbility::LoadSampleOfficialSpaceData(
    std::string sampleId) {
    const auto reply = co_await HttpRequest::HttpGetRequest(
        kSuitDetailPath, Json{{"card_type", "official_space"}, {"space_id", sampleId}});
    auto suit = reply->TryResultAs<Ref<ZoneInfoModel>>();
    if (!suit || !*suit) co_return {false, nullptr};
    co_return {true, *suit};
}

// Saves the room as a sample: takes a picture, exports the zone, then posts both. Each way out
// calls callBack, if there is one, and closes the waiting panel, which would otherwise stay over
// the screen.
Task<> PersonalZoneEditUIAbility::OnSaveZoneSample(SampleSaved callBack) {
    const auto ui = MyApp::UI();
    ui->Open<CSOCommonUIWaitingPanel>({false});
    // Captures by reference, which holds because callBack and ui live in the coroutine's frame
    // across the waits. It must not be stored or run after this coroutine ends.
    const auto fail = [&] {
        if (callBack) callBack(false, std::nullopt, std::nullopt);
        ui->Close<CSOCommonUIWaitingPanel>();
    };
    const auto snapshot = FastPersonalZone(cso).PersonalZoneSnapshotRoomAbility();
    const std::string thumb =
        snapshot ? co_await AttachTaskToComp(snapshot->SnapshotSample()) : std::string();
    // An empty path stands both for a missing snapshot ability and for a picture that failed. The
    // sample is not posted without a picture.
    if (IsCanceled() || cso->Destroyed() || thumb.empty()) {
        fail();
        co_return;
    }
    const auto sample = PersonalZoneBuilder::Export(cso, false, false);
    const auto reply = co_await HttpRequest::HttpPostRequest(
        kSampleSavePath, Json{{"thumb_path", thumb}, {"sample_info", ToJson(sample)}});
    if (cso->Destroyed()) {
        fail();
        co_return;
    }
    if (reply->IsValid()) {
        const Json result = reply->ResultAs<Json>();
        // A value that isn't a string becomes nullopt, so the sample still counts as saved even
        // when the reply lacks its id or picture path.
        const auto text = [&](const char* key) -> std::optional<std::string> {
            const Json& value = Member(result, key);
            return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
        };
        if (callBack) callBack(true, text("sample_id"), text("thumb_path"));
        ui->Close<CSOCommonUIWaitingPanel>();
        co_return;
    }
    // The waiting panel is closed before the purchase calls below, so that it doesn't cover what
    // they show.
    fail();
    const RemoteError& error = reply->Error();
    if (error.code == 120007 || error.code == 120008) Toast(error.msg);
    const SaveErrorResult detail = ReadSaveError(error);
    // Here -125 leads to buying the assets in bag_ids and -109 to the VIP purchase for vip_ids.
    // The ids come from the error record, so an unreadable record passes on empty lists.
    if (error.code == -125) {
        BusinessManager::Instance()->Buy(detail.bag_ids, "PageDecorate");
    } else if (error.code == -109) {
        DataCenter::Instance()->GetVIPInfo();
        BusinessManager::Instance()->BuyByVipAssetList(detail.vip_ids, "PageDecorate", true);
    }
}

void PersonalZoneEditUIAbility::OnRemoveZoneSample(const std::string& sampleId) const {
    // The reply is not awaited, so the caller isn't told whether the sample was deleted.
    HttpRequest::HttpPostRequest(kSampleDelPath, Json{{"sample_id", sampleId}});
}

}  // namespace diorama

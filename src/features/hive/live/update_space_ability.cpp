/*
 * Applies group changes to the zone's rooms, whose ids are the user ids of their members. A
 * rebuild awaits a new group record, replaces the rooms and returns the zone to loading. The other
 * changes run at once: they edit the group data first, because the invitation, the panel buttons
 * and the camera are all decided from it, and then update the rooms. A departure goes through
 * `ResetSpace`, which picks `EmptySlot` or `Relayout` and then brings the panel, the camera and
 * the host page into line.
 */
#include "features/hive/live/update_space_ability.h"

#include <algorithm>

#include "entity/entity.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/group/group_info_ability.h"
#include "features/hive/hive_module.h"
#include "features/hive/host/zone_const.h"
#include "features/hive/loading/hive_data.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/rooms/position_helper.h"
#include "features/hive/rooms/space_builder.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/module_states.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/states/zone_states.h"
#include "features/zone/loading/room_builder.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"

namespace diorama {

namespace {

constexpr char kDissolved[] = "该群已解散";

// The room must carry its id component; `Rooms` lists only rooms that do.
const std::string& IdOf(const Ref<CObject>& room) {
    return room->GetComp<SpaceIdDataComponent>()->SpaceId();
}

// Matches by asset alone, wherever the prop stands; a null entry is no invitation.
bool IsInvite(const Ref<SpaceFurnitureModel>& furniture) {
    return furniture && furniture->AssetId == HiveZoneUpdateSpaceAbility::kInviteAssetId;
}

/// The preview panel while it is open; an update during loading or in the special state
/// touches no panel.
Ref<HiveZonePreviewStatePanel> OpenPreview(const Ref<CObject>& zone) {
    const auto ability = zone->GetAbility<HiveZonePreviewStatePanelAbility>();
    const auto& panel = ability ? ability->PreviewUI() : nullptr;
    return panel && panel->PanelStatus() != CSOPanelStatus::Close ? panel : nullptr;
}

}  // namespace

// Returns a list of its own, so callers can destroy or re-key rooms while they walk it. Rooms
// already being destroyed are left out, which keeps replaced rooms from being updated.
std::vector<Ref<CObject>> HiveZoneUpdateSpaceAbility::Rooms() const {
    std::vector<Ref<CObject>> rooms;
    for (const auto& child : cso->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        if (!child->Destroying() && child->HasComp<SpaceIdDataComponent>()) rooms.push_back(child);
    }
    return rooms;
}

// The invited member's fields are not used: the fetched group record replaces the stored one
// whole.
void HiveZoneUpdateSpaceAbility::AddMember(const std::optional<HiveGroupMemberModel>& member) {
    if (!member) return;
    const auto group = FastHiveZone(cso).HiveGroupData()->Value();
    RefreshHiveSpace(group ? group->GroupId : std::string());
}

Task<> HiveZoneUpdateSpaceAbility::RefreshHiveSpace(std::string groupId) {
    // Holds the zone object across the await, so that `Destroyed()` can still be asked once the
    // answer is there.
    const Ref<CObject> zone = cso;
    const auto info = zone->GetAbility<HiveModuleGetGroupInfoAbility>();
    if (!info) co_return;
    const auto reply = co_await info->GetGroupInfo(groupId);
    if (reply.code != 0 || !reply.model || zone->Destroyed()) co_return;

    const auto group = zone->GetComp<HiveGroupDataComponent>();
    // Stored before the slots are worked out, since `HiveSlotDocuments` reads the group component.
    group->SetValue(reply.model);
    if (reply.model->Status == kHiveGroupDissolved) {
        // The panel covers the apartment; the zone stays in its state.
        SetSceneCameraEnable(true);
        HiveSpecialStatePanel::OpenOnce(kDissolved);
        co_return;
    }
    for (const auto& room : Rooms()) room->Destroy();
    const auto spaceList = HiveSlotDocuments(HiveRoomTemplate(), *group);
    // The position table is set to the number of slots before the rooms are created from the same
    // list.
    HiveSpacePositionHelper::UpdateIndexPosition(static_cast<int>(spaceList.size()));
    zone->GetAbility<HiveZoneCreateSpaceElementAbility>()->CreateSpaceElement(spaceList);
    zone->EnterState<HiveZoneLoadDataState>();
}

void HiveZoneUpdateSpaceAbility::RefreshOfficialSpace(const std::string& spaceId) {
    // Must come before the loop: `InsertInviteIcon` reads the waiting list, and when the new
    // official member is the current user, this is what lets the invitations appear.
    FastHiveZone(cso).HiveGroupData()->RefreshOfficialMember(spaceId);
    const auto& stored = FastHiveZone(cso).HiveZoneSpaceModelData()->SpaceList;
    for (const auto& room : Rooms()) {
        const std::string id = IdOf(room);
        if (id == spaceId) {
            // The document came with the apartment: no request.
            const auto document = std::ranges::find_if(stored, [&](const auto& candidate) {
                return candidate && candidate->SpaceId.value_or("") == spaceId;
            });
            // Without a stored document the room keeps what it shows.
            if (document != stored.end()) {
                room->GetAbility<SpaceElementsAbility>()->Update(*document);
                if (const auto containers = room->GetAbility<SpaceContainerAbility>()) {
                    containers->LoadContainer(New<SpaceMetaModel>(*document));
                }
            }
            if (const auto panel = OpenPreview(cso)) panel->SetShareVisible();
        } else if (!NotEmptySpace(id)) {
            // An empty room is exported, given the invitation if allowed, and updated from that
            // document. Rooms of other members are not touched.
            const auto document = PersonalZoneSpaceBuilder::Export(room, true, false);
            InsertInviteIcon(document);
            room->GetAbility<SpaceElementsAbility>()->Update(document);
        }
    }
}

void HiveZoneUpdateSpaceAbility::ResetSpaces(const std::vector<std::string>& spaceIds) {
    for (const auto& spaceId : spaceIds) {
        ResetSpace(spaceId);
        // Only the current user's own departure reaches the book; the remaining ids are still
        // worked through.
        if (!DataCenter::Instance()->IsMe(spaceId) || cso->Destroyed()) continue;
        if (const auto book = FastHiveZone(cso).HiveZoneActivityBookAbility())
            book->ResetBook(spaceId);
    }
}

void HiveZoneUpdateSpaceAbility::ResetSpace(const std::string& spaceId) {
    const auto group = FastHiveZone(cso).HiveGroupData();
    const auto model = group->Value();
    // Counted while the leaver is still a member. With a distribution status of 0, a group of four
    // is laid out again for three, while a group of three keeps its slots and empties one. Any
    // other status keeps the slots whatever the count.
    const std::size_t count = model ? model->GroupMembers.size() : 0;
    const bool fixedSlots = model && model->DistributionStatus != 0;
    if (fixedSlots || count < 4) {
        EmptySlot(spaceId);
    } else {
        Relayout(spaceId);
    }

    // Comes after the slot change, so the buttons are judged by the group without the leaver.
    if (const auto panel = OpenPreview(cso)) {
        panel->SetShareVisible();
        panel->SetBookActivityVisible();
    }
    IsAutoBackToFar(spaceId);
    // Asks about the current user, not the leaver: a viewer who is no member gets the details page
    // after anyone's departure.
    if (group->IsMeInGroup()) return;
    const auto params = FastHiveZone(cso).HiveModuleData()->Value();
    if (const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>()) {
        module->SendUIMessage(HiveZoneConst::ShowGroupDetails,
                              Json{{"groupId", params ? params->groupId : std::string()},
                                   {"isExpand", false},
                                   {"applySource", params ? params->applySource : 0}});
    }
}

void HiveZoneUpdateSpaceAbility::EmptySlot(const std::string& spaceId) {
    const auto group = FastHiveZone(cso).HiveGroupData();
    const auto empty = CreateSpaceModel();
    Ref<CObject> emptied;
    for (const auto& room : Rooms()) {
        if (IdOf(room) != spaceId) continue;
        // Drops the stored document too, so `RefreshOfficialSpace` cannot find it again under this
        // id.
        std::erase_if(FastHiveZone(cso).HiveZoneSpaceModelData()->SpaceList,
                      [&](const auto& document) {
                          return document && document->SpaceId.value_or("") == spaceId;
                      });
        // Precedes the invitation: if the current user is the one leaving, `InsertInviteIcon` now
        // finds no membership and adds nothing.
        group->RemoveGroupMember(spaceId);
        if (!group->IsMeInWaitingList()) InsertInviteIcon(empty);
        // The empty document lists no avatar, which takes the leaver's away.
        room->GetAbility<SpaceElementsAbility>()->Update(empty);
        const int slot = room->GetComp<HiveZonePosIndexDataComponent>()->Value;
        // The slot number makes the new id distinct among the emptied rooms: slot 2 gets the
        // prefix followed by "2".
        UpdateSpaceIdComponent(room, empty, kVirtualSpacePrefix + std::to_string(slot));
        emptied = room;
    }
    if (!DataCenter::Instance()->IsMe(spaceId)) return;
    // Whoever has left invites nobody.
    for (const auto& room : Rooms()) {
        // The room just emptied was built without an invitation, and members' rooms are left
        // alone; the other empty rooms lose theirs.
        if (room == emptied || group->IsUserInGroup(IdOf(room))) continue;
        const auto document = PersonalZoneSpaceBuilder::Export(room, true, false);
        RemoveInviteIcon(document);
        room->GetAbility<SpaceElementsAbility>()->Update(document);
    }
}

void HiveZoneUpdateSpaceAbility::Relayout(const std::string& spaceId) {
    const auto rooms = Rooms();
    const auto leaving =
        std::ranges::find_if(rooms, [&](const auto& room) { return IdOf(room) == spaceId; });
    // With no room for this id nothing changes, the group data included.
    if (leaving == rooms.end()) return;
    const auto group = FastHiveZone(cso).HiveGroupData();
    // Removed before the ids are read, so the places close up. If B leaves A, B, C, D, the table
    // is set for three and, in that order, C moves to place 1 and D to place 2.
    group->RemoveGroupMember(spaceId);
    const auto members = group->GetUserIdArray();
    HiveSpacePositionHelper::UpdateIndexPosition(static_cast<int>(members.size()));
    // The rooms keep their slot index: the arrows still walk them in that order.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto room = std::ranges::find_if(
            rooms, [&](const auto& candidate) { return IdOf(candidate) == members[i]; });
        // A member without a room still uses up place i, so the others keep the place of their
        // index.
        if (room == rooms.end()) continue;
        (*room)->Transform()->SetLocalPosition(
            HiveSpacePositionHelper::GetSpaceIndexPosition(static_cast<int>(i)));
    }
    FastHiveZone(cso).HiveZoneCreateSpaceCSOEndData()->SetValue(true);
    (*leaving)->Destroy();
}

Ref<ZoneSpaceModel> HiveZoneUpdateSpaceAbility::CreateSpaceModel() {
    // The template is parsed anew on each call, so the caller may edit this document freely. It
    // has six rooms, so `front()` is valid.
    const auto document = HiveRoomTemplate()->SpaceList.front()->space_info->sf_space;
    document->SpaceId = std::string();
    return document;
}

void HiveZoneUpdateSpaceAbility::InsertInviteIcon(const Ref<ZoneSpaceModel>& spaceModel) const {
    // The current user must be in the group and past the waiting list; otherwise the document is
    // left as it is.
    const auto group = FastHiveZone(cso).HiveGroupData();
    if (!spaceModel || !group || !group->Value() || !group->IsMeInGroup() ||
        group->IsMeInWaitingList()) {
        return;
    }
    // A room exported with its invitation keeps it; a second would stand on the first.
    if (std::ranges::any_of(spaceModel->FurnitureList, IsInvite)) return;
    const auto invite = New<SpaceFurnitureModel>();
    invite->AssetId = kInviteAssetId;
    invite->Position = kInvitePosition;
    invite->Direction = FaceDirection::FaceY;
    spaceModel->FurnitureList.push_back(invite);
}

void HiveZoneUpdateSpaceAbility::RemoveInviteIcon(const Ref<ZoneSpaceModel>& spaceModel) {
    // A null list stays null, since `Edit()` is not reached.
    if (!spaceModel || spaceModel->FurnitureList.IsNull()) return;
    std::erase_if(spaceModel->FurnitureList.Edit(), IsInvite);
}

void HiveZoneUpdateSpaceAbility::UpdateSpaceIdComponent(const Ref<CObject>& room,
                                                        const Ref<ZoneSpaceModel>& spaceModel,
                                                        const std::string& spaceId) {
    // Between removal and adding the room has no id, so `Rooms` would skip it. The context gets
    // the new id before the component returns, so both agree from then on.
    room->RemoveComp<SpaceIdDataComponent>();
    if (const auto context = room->GetContext<SpaceIdContext>()) context->SpaceId = spaceId;
    room->AddComp<SpaceIdDataComponent>(spaceId);
    if (spaceModel) spaceModel->SpaceId = spaceId;
}

void HiveZoneUpdateSpaceAbility::IsAutoBackToFar(const std::string& spaceId) {
    const auto current = cso->GetComp<HiveZoneCurrentSpaceDataComponent>();
    const bool focused = current && current->SpaceId() == spaceId;
    // Stays put only when another room, or none, is in focus and the current user is still a
    // member. After their own departure the membership is already gone, so the camera goes back
    // from any room.
    if (!focused && cso->GetComp<HiveGroupDataComponent>()->IsMeInGroup()) return;
    if (const auto focus = cso->GetAbility<HiveZoneCameraFocusAbility>()) focus->FocusHive(true);
}

}  // namespace diorama

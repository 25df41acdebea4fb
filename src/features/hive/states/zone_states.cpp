/*
 * Takes the apartment from template rooms to the finished view. CreateSpace gives each slot the id
 * of its member, and RefreshSpace later uses that id to match the fetched documents to the rooms
 * already standing. LoadData passes its records on as the state argument; RefreshSpace then polls
 * its collections on every update, and hands over to Preview once the rooms are complete. The
 * coroutines can outlast the state that started them, so after each wait they check that their
 * object is still there.
 */
#include "features/hive/states/zone_states.h"

#include <map>

#include "engine/platform/clock.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "features/hive/host/zone_const.h"
#include "features/hive/loading/hive_data.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/rooms/position_helper.h"
#include "features/hive/rooms/space_builder.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/module_states.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/tips/ban_tip.h"
#include "features/hive/tracking/track_ability.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {

namespace {

constexpr char kLoadFailed[] = "公寓加载失败";

/// Whether the loading card stands over the apartment: it opens, and has not shown yet.
bool CardStands() {
    const auto ui = MyApp::UI();
    // Without a UI there is no card either, so RefreshSpace does not wait for avatars.
    return ui && ui->GetFirst<PersonalZoneLoadingPanel>();
}

/// The apartment's camera, which left the rooms out while the card stood, shows them.
void ShowRooms(const Ref<CObject>& zone) {
    if (const auto camera = FastHiveZone(zone).HiveZoneCreateCameraAbility()) {
        camera->ShowRooms(true);
    }
}
constexpr char kInviteAssetId[] = "332632810101878785";
constexpr Vector3Int kInvitePosition{7, 0, 7};
// HiveSlotDocuments reads one template room for each slot, so the template needs at least this
// many.
constexpr int kMaxSlots = 6;
constexpr int kMinSlots = 3;
constexpr float kArrivalDelay = 0.5f;
/// Where the lock badge of a banned room stands, in the room's own space: up the corner where its
/// two walls meet, above the head of anyone standing in the room, so that it hides nobody.
constexpr Vector3 kBanBadgeAnchor{0, 2.2f, 0};

/// Every room object of the zone, in slot order.
std::vector<Ref<CObject>> Rooms(const Ref<CObject>& zone) {
    std::vector<Ref<CObject>> rooms;
    for (const auto& child : zone->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        // Rooms on their way out are left out, so the result can be empty while the collection is
        // not.
        if (!child->Destroying()) rooms.push_back(child);
    }
    return rooms;
}

std::vector<Ref<ZoneSpaceModel>> Documents(const std::vector<Ref<ZoneInfoModel>>& list) {
    std::vector<Ref<ZoneSpaceModel>> documents;
    // Each entry and its space_info must be non-null. The documents are shared with the records,
    // not copied.
    for (const auto& entry : list) documents.push_back(entry->space_info->sf_space);
    return documents;
}

/// The lock badge over a banned room. It follows the room until the room or the zone goes, and
/// then closes.
void OpenBanTip(const Ref<CObject>& zone, const Ref<CObject>& room) {
    const auto context = FastHiveZone(zone).UITips2dContext();
    const auto& tips = context ? context->Tips2d() : nullptr;
    if (!tips) return;
    const auto tip = tips->Open<HiveSpaceBanTip>(TipsLayer::Normal, 0, {zone});
    // The tip keeps this closure. Strong references to the room and the zone would hold them past
    // their removal, and one to the tip itself would form a cycle.
    const Weak<CObject> weakZone = zone;
    const Weak<CObject> weakRoom = room;
    const Weak<UITips2d> weakTips = tips;
    const Weak<HiveSpaceBanTip> weakTip = tip;
    tip->Follow(
        [weakZone, weakRoom, weakTips, weakTip]() -> std::optional<Vector3> {
            const auto owner = weakZone.Lock();
            if (!owner || owner->Destroyed()) {
                if (const auto root = weakTips.Lock()) root->Close(weakTip.Lock());
                return std::nullopt;
            }
            const auto shown = weakRoom.Lock();
            // A rebuild or a departure takes the room away; the next refresh opens a new badge.
            if (!shown || shown->Destroying()) {
                if (const auto root = weakTips.Lock()) root->Close(weakTip.Lock());
                return std::nullopt;
            }
            // A room without a transform yields no point this time, but its badge stays open,
            // unlike in the two cases above.
            if (!shown->Transform()) return std::nullopt;
            return shown->Transform()->TransformPoint(kBanBadgeAnchor);
        },
        Vector3(0));
}

void SendHiveUIMessage(std::string_view type) {
    // When the current module is not the hive, the message is dropped.
    if (const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>()) {
        module->SendUIMessage(type);
    }
}

}  // namespace

// Works on the template's own documents: it overwrites their SpaceId and may append an invitation
// to their furniture. The caller must therefore pass a template it is free to change.
std::vector<Ref<ZoneSpaceModel>> HiveSlotDocuments(const Ref<HiveInfoModel>& rooms,
                                                   const HiveGroupDataComponent& group) {
    const auto members = group.GetUserIdArray();
    // Any nonzero DistributionStatus fixes the count at six. Otherwise the members decide: 1
    // member gives 3 rooms, 4 give 4 and 9 give 6.
    const bool six = group.Value() && group.Value()->DistributionStatus != 0;
    // The template has six rooms; members past the sixth get none and stay in the group.
    const int slots =
        six ? kMaxSlots : std::clamp(static_cast<int>(members.size()), kMinSlots, kMaxSlots);
    // A viewer on the waiting list is not official and sees the empty rooms without an invitation.
    const bool official = group.IsMeInGroup() && !group.IsMeInWaitingList();
    std::vector<Ref<ZoneSpaceModel>> spaceList;
    for (int i = 0; i < slots; ++i) {
        const auto document = rooms->SpaceList.at(i)->space_info->sf_space;
        const std::size_t index = static_cast<std::size_t>(i);
        // With 2 members and 3 slots, slots 0 and 1 take members[0] and members[1], and slot 2
        // gets an empty id.
        document->SpaceId = index < members.size() ? members[index] : std::string();
        if (document->SpaceId->empty() && official) {
            const auto invite = New<SpaceFurnitureModel>();
            invite->AssetId = kInviteAssetId;
            invite->Position = kInvitePosition;
            invite->Direction = FaceDirection::FaceY;
            document->FurnitureList.Edit().push_back(invite);
        }
        spaceList.push_back(document);
    }
    return spaceList;
}

void HiveZoneCreateSpaceState::OnEnter(const Args&) {
    const auto rooms = HiveRoomTemplate();
    const auto spaceList = HiveSlotDocuments(rooms, *FastHiveZone(cso).HiveGroupData());
    // The first room's common data stands for the whole zone.
    if (const auto first = rooms->SpaceList.front()->space_info) {
        FastHiveZone(cso).HiveZoneCommonData()->SetCommonData(first->space_common);
    }
    HiveSpacePositionHelper::UpdateIndexPosition(static_cast<int>(spaceList.size()));
    FastHiveZone(cso).HiveZoneCreateSpaceElementAbility()->CreateSpaceElement(spaceList);
    // Nothing waits here for the rooms to be built; RefreshSpace does that once the members'
    // documents are applied.
    EnterState<HiveZoneLoadDataState>();
}

void HiveZoneLoadDataState::OnEnter(const Args&) {
    Load();
}

Task<> HiveZoneLoadDataState::Load() {
    // The wait below can outlast this state, so the coroutine holds the zone itself and works
    // through that reference.
    const Ref<CObject> zone = cso;
    const auto params = FastHiveZone(zone).HiveModuleData()->Value();
    const auto group = FastHiveZone(zone).HiveGroupData();
    HiveDataReply reply;
    for (;;) {
        const auto ids = group->GetUserIdStrings();
        reply = co_await FastHiveZone(zone).HiveZoneLoadAbility()->LoadHiveData(
            params ? params->groupId : std::string(), ids);
        // A reply is the zone's only while it still waits for one: after a dissolution, say, it
        // would bring the apartment back. A rebuild meanwhile changed the members: ask again.
        if (zone->Destroyed() || !zone->IsInState<HiveZoneLoadDataState>()) co_return;
        // If A and B were asked for and C joined meanwhile, the lists differ: the next round asks
        // for A, B and C, and its reply replaces this one.
        if (group->GetUserIdStrings() == ids) break;
    }
    // Checked after the loop, so a failed reply for an outdated member list is asked for again
    // before the zone gives up.
    if (!reply.model) {
        zone->EnterState<HiveZoneSpecialState>({std::string(kLoadFailed)});
        co_return;
    }
    const auto usable = UsableRooms(reply.model->SpaceList);
    // The zone keeps the bare documents, while the next state gets the full records because it
    // needs their space_status too.
    FastHiveZone(zone).HiveZoneSpaceModelData()->SpaceList = Documents(usable);
    zone->EnterState<HiveZoneRefreshSpaceState>({usable});
}

void HiveZoneRefreshSpaceState::OnEnter(const Args& args) {
    // OnUpdate does nothing while allSpaces_ is null. Clearing it first keeps the collection of an
    // earlier run from leading to Preview when the argument below is not a record list.
    allSpaces_ = nullptr;
    arrivalRoom_ = nullptr;
    if (args.size() != 1 || !args[0].Is<std::vector<Ref<ZoneInfoModel>>>()) return;
    const auto list = args.Get<std::vector<Ref<ZoneInfoModel>>>(0);
    const auto documents = Documents(list);
    // A record without a status counts as 0; the value 1 marks a banned room below.
    std::map<std::string, int> statuses;
    for (const auto& entry : list) {
        statuses[entry->space_info->sf_space->SpaceId.value_or("")] =
            entry->space_status.value_or(0);
    }
    const auto group = FastHiveZone(cso).HiveGroupData();
    const auto waiting = group->GetWaitingUserIdList();
    const auto isWaiting = [&](const std::string& id) {
        return std::ranges::find(waiting, id) != waiting.end();
    };
    const auto params = FastHiveZone(cso).HiveModuleData()->Value();
    // One flag for each group on this device: group id 42 gives the key space_born_animation_42.
    const std::string bornKey = kSpaceBornAnimationKey + (params ? params->groupId : std::string());
    const std::string& me = DataCenter::Instance()->MyUserId;

    const auto rooms = Rooms(cso);
    // With no rooms standing, they are created straight from the fetched documents. The local list
    // stays empty, so the loop below has nothing to do.
    if (rooms.empty()) {
        FastHiveZone(cso).HiveZoneCreateSpaceElementAbility()->CreateSpaceElement(documents);
    }
    for (const auto& room : rooms) {
        const std::string id = room->GetComp<SpaceIdDataComponent>()->SpaceId();
        if (!NotEmptySpace(id)) continue;
        for (const auto& document : documents) {
            if (document->SpaceId.value_or("") != id) continue;
            // A waiting member's fetched document is not applied: the room keeps what it has, and
            // just the avatar is loaded, from the user id.
            if (isWaiting(id)) {
                const auto avatar = New<SpaceAvatarModel>();
                avatar->UserId = id;
                room->GetAbility<SpaceAvatarAbility>()->LoadAvatar(avatar, {}, false);
            } else {
                room->GetAbility<SpaceElementsAbility>()->Update(document);
                if (const auto containers = room->GetAbility<SpaceContainerAbility>()) {
                    containers->LoadContainer(New<SpaceMetaModel>(document));
                }
            }
            // Applies to waiting members as well. HiveAvatartipView reads this flag to leave out
            // the waiting tips in a banned room.
            if (statuses[id] == 1) {
                room->GetComp<HiveSpaceBanStatusDataComponent>()->Value = true;
                OpenBanTip(cso, room);
            }
            // Concerns the viewer's own room, the first time in this group. While the viewer is
            // still waiting the flag stays unset, so the arrival can play after admission.
            if (id == me && !LocalStorage::GetBool(bornKey) && !isWaiting(me)) {
                arrivalRoom_ = room;
                LocalStorage::SetBool(bornKey, true);
            }
        }
    }
    allSpaces_ = cso->GetCollection<SpaceCreateCompleteFlagComponent>();
    avatars_ = cso->GetCollection<SpaceCSOAvatarComponent, CreateCompleteComponent>();
    // The state can be entered again, and each run gives its avatars the full time.
    avatarWait_ = 0;
}

bool HiveZoneRefreshSpaceState::AvatarsReady() {
    if (!avatars_ || AllCreated<CreateCompleteComponent>(*avatars_)) return true;
    // OnUpdate asks for this after the rooms are complete and while the card stands, so the time
    // spent building rooms does not count towards the limit.
    avatarWait_ += engine::Time::Delta();
    return avatarWait_ >= kRoomAvatarWait;
}

void HiveZoneRefreshSpaceState::OnUpdate() {
    if (!allSpaces_ || !AllCreated<SpaceCreateCompleteFlagComponent>(*allSpaces_)) return;
    // With no card up, the rooms are already in view, so a refresh does not hold back for avatars.
    if (CardStands() && !AvatarsReady()) return;
    // Cleared before the change of state, so that another update finds nothing to wait for and
    // cannot enter Preview twice.
    allSpaces_ = avatars_ = nullptr;
    EnterState<HiveZonePreviewState>();
    if (const auto track = FastHiveZone(cso).HiveTrackAbility()) track->ExposePage();
    PlayArrival(arrivalRoom_);
}

// Runs on after the state has been left, which is why the room comes as a weak parameter and is
// not read from the member. When no arrival is due the reference is empty, and the coroutine ends
// after the delay.
Task<> HiveZoneRefreshSpaceState::PlayArrival(Weak<CObject> room) {
    co_await engine::Delay(kArrivalDelay);
    const Ref<CObject> own = room.Lock();
    if (!own || own->Destroyed()) co_return;
    for (const auto& element : own->GetCollection<ObjectIdComponent>()->ObjectList()) {
        const auto placement = element->GetComp<SpacePlacementComponent>();
        if (element->Destroyed() || !placement) continue;
        // The placement keeps its values; marking it dirty has it processed again, with the tween
        // switched on below.
        placement->ForceDirty();
        const auto tween = element->GetOrAddComp<FurnitureMoveTweenOptions>();
        tween->SetTweenType(FurnitureMoveTweenType::Normal);
        tween->SetWithTween(true);
    }
}

void HiveZonePreviewState::OnEnter(const Args&) {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
    ShowRooms(cso);
    const auto current = FastHiveZone(cso).HiveZoneCurrentSpaceData();
    Ref<CObject> framed;
    // The focused room may no longer exist, for example when its member has left. Then nothing
    // matches, framed stays null and the camera shows everything.
    if (!current->SpaceId().empty() && FastHiveZone(cso).HiveGroupData()->IsMeInGroup()) {
        for (const auto& room : Rooms(cso)) {
            if (room->GetComp<SpaceIdDataComponent>()->SpaceId() == current->SpaceId()) {
                framed = room;
            }
        }
    }
    // A member comes back to the room last in focus; anyone else sees the whole apartment.
    if (const auto showAll = FastHiveZone(cso).HiveZoneCameraShowAllAbility()) {
        if (framed) {
            showAll->ShowAllSpace(framed->Transform()->Position(), framed);
        } else {
            showAll->ShowAll(false);
        }
    }
    if (const auto panel = FastHiveZone(cso).HiveZonePreviewStatePanelAbility()) {
        panel->OpenPreivewUI();
    }
    if (const auto book = FastHiveZone(cso).HiveZoneActivityBookAbility()) book->OnShow();
    current->isEnterPreview = true;
}

void HiveZonePreviewState::OnExit() {
    if (const auto panel = FastHiveZone(cso).HiveZonePreviewStatePanelAbility()) {
        panel->ClosePreviewUI();
    }
    // These parts belong to the module's UI, not to the preview panel closed above, so they are
    // told separately to hide.
    SendHiveUIMessage(HiveZoneConst::HidGroupDetails);
    SendHiveUIMessage(HiveZoneConst::HideRecommendUsers);
    SendHiveUIMessage(HiveZoneConst::HidGroupUser);
}

void HiveZoneSpecialState::OnEnter(const Args& args) {
    // LoadData can end here before Preview has run, so the card may still be up and the rooms
    // still left out by the camera. Both are put right here as Preview would do it.
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
    ShowRooms(cso);
    SetSceneCameraEnable(true);
    if (const auto book = FastHiveZone(cso).HiveZoneActivityBookAbility();
        book && book->CurrStepType() != HiveZoneActivityBookAbility::StepType::None) {
        book->DoRemove();
    }
    HiveSpecialStatePanel::OpenOnce(args.GetOr<std::string>(0));
}

void HiveZoneSpecialState::OnExit() {
    // OpenOnce leaves an open panel as it is, so closing it here also lets a later entry show its
    // own text.
    if (const auto ui = MyApp::UI()) ui->Close<HiveSpecialStatePanel>();
}

}  // namespace diorama

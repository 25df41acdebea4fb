#include "features/zone/states/check_state_ability.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/posing/status_picker.h"

#include "bridge/business_track_helper.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/hooks.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/states/service_ability.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/visit/visit_page_panels.h"
#include "features/zone/zone_module.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/container_components.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"

namespace diorama {
namespace {

Ref<PersonalZoneModuleParams> ParamsOf(const Ref<CObject>& zone) {
    return zone->GetComp<PersonalZoneModuleDataComponent>()->Params();
}

bool IsPreloading(const Ref<CObject>& zone) {
    const auto preload = zone->GetComp<SpacePreLoadComponent>();
    return preload && preload->Value;
}

Ref<PersonalZoneModuleEntry> ZoneModule() {
    return ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
}

void SendUIMessage(std::string_view type, JsonPayload params = {}) {
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage(type, std::move(params));
    }
}

void ResetBehavior(const Ref<CObject>& zone) {
    zone->GetComp<PersonalZoneBehaviorRecordDataComponent>()->SetValue(
        PersonalZoneBehaviorRecord::Default);
}

/// The room's music as a visit starts: its music wall's playlist, else its background music.
void PlayRoomMusic(const Ref<CObject>& zone) {
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    if (!audio || !spaceId) return;
    const Ref<SpaceBgmModel> bgm = zone->GetComp<PersonalZoneCommonDataComponent>()->BgmModel;
    audio->SetBgm(spaceId->SpaceId, bgm);
    if (!bgm) audio->StopAll();
    for (const auto& ornament : zone->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        if (ornament->Destroyed() || ornament->GetComp<WallOrnamentTypeComponent>()->Value() !=
                                         ::Asset::WallOrnamentType_Music) {
            continue;
        }
        if (const auto action = ornament->GetComp<ContainerActionComponent>()) {
            action->SetActionDirty(ContainerActionComponent::ActionName::InitPlayMusic);
        }
        return;
    }
    if (bgm) {
        audio->PlayBgm(spaceId->SpaceId);
    } else {
        audio->StopAll();
    }
}

template <class T>
void EnterCamera(const Ref<CObject>& zone, Args args = {}) {
    if (const auto camera = zone->GetAbility<SpaceCameraStateAbility>()) {
        camera->EnterState<T>(std::move(args));
    }
}

}  // namespace

std::string ZoneOwnerId(const Ref<CObject>& zone) {
    const auto params = ParamsOf(zone);
    return params && !params->UserId().empty() ? params->UserId()
                                               : DataCenter::Instance()->MyUserId;
}

bool IsOwnZone(const Ref<CObject>& zone) {
    return DataCenter::Instance()->IsMe(ZoneOwnerId(zone));
}

void PersonalZoneCreateSpaceState::OnEnter(const Args& args) {
    SpaceList = args.GetOr<std::vector<Ref<ZoneSpaceModel>>>(0);
    cso->GetAbility<PersonalZoneCreateSpaceElementAbility>()->CreateSpaceElement(SpaceList);
    cso->GetAbility<PersonalZoneCreateCommonElementAbility>()->CreateCommonElement();
    if (!SpaceList.empty()) {
        auto spaceId = cso->GetContext<SpaceIdContext>();
        if (!spaceId) spaceId = cso->AddContext<SpaceIdContext>();
        spaceId->SpaceId = *SpaceList.front()->SpaceId;
    }
    if (!IsPreloading(cso)) ZoneHooks::Get().LoadGiftsAndNotes.Raise(cso);
    allObjs_ = cso->GetCollection<SpaceCreateCompleteFlagComponent>();
}

void PersonalZoneCreateSpaceState::OnUpdate() {
    if (allObjs_ && AllCreated<SpaceCreateCompleteFlagComponent>(*allObjs_)) CreationFinished();
}

void PersonalZoneCreateSpaceState::CreationFinished() {
    allObjs_ = nullptr;
    if (const auto track = cso->GetContext<ZoneTrackContext>();
        track && track->ZoneLoadTrackContext) {
        track->ZoneLoadTrackContext->CP3("success", "success", "");
        track->ZoneLoadTrackContext->CPEnd("success", "success", "");
    }
    const auto params = ParamsOf(cso);
    cso->GetAbility<PersonalZoneCheckStateAbility>()->SwitchState(params);
    SendUIMessage("personalSpaceLoadingCompleted");
    ReportFirstSceneLoaded(params.get());
}

void PersonalZoneCreateSpaceState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
}

void PersonalZoneHomeState::OnEnter(const Args& args) {
    if (!args.empty()) isSkipTween_ = args.GetOr<bool>(0, true);
    if (const auto module = ZoneModule()) module->BackState = PersonalZoneBackState::None;
}

void PersonalZoneHomeState::OnActive(bool active) {
    if (!active) return;
    if (!IsPreloading(cso)) MyApp::UI()->Open<PersonalZoneHomeStatePanel>({cso});
    EnterCamera<PersonalZoneCameraStateHome>(cso, {isSkipTween_});
    const std::string progressKey =
        std::string(kNewUserProgressKey) + DataCenter::Instance()->MyUserId;
    if (LocalStorage::GetInt(progressKey, 0) == 0) {
        BusinessTrackHelper::ViewWidget(BusinessTrackHelper::Builder()
                                            .SetPage("PageProfileHost")
                                            .SetCard("space_card")
                                            .SetStateId("has_bubble"));
    }
}

void PersonalZoneHomeState::OnUpdate() {
    auto& flags = *cso->GetComp<PersonalZoneStateFlagDataComponent>();
    if (std::exchange(flags.enterPreviewState, false)) {
        cso->GetAbility<PersonalZoneCheckStateAbility>()->InsertVisitorAvatar();
        EnterState<PersonalZonePreviewState>();
    }
}

void PersonalZoneHomeState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneHomeStatePanel>();
}

void PersonalZonePreviewState::OnEnter(const Args&) {
    if (const auto module = ZoneModule()) {
        module->BackState = PersonalZoneBackState::PersonalZonePreviewState;
    }
}

void PersonalZonePreviewState::OnActive(bool active) {
    if (!active) return;
    EnterCamera<PersonalZoneCameraStateCenter>(cso);
    const auto page = cso->GetAbility<PersonalZonePreviewUIAbility>();
    page->OpenUI();
    cso->GetAbility<PersonalZoneCheckStateAbility>()->CheckState();
    PlayRoomMusic(cso);
    page->ViewDecorateCardTrack();
}

void PersonalZonePreviewState::OnUpdate() {
    auto& flags = *cso->GetComp<PersonalZoneStateFlagDataComponent>();
    if (std::exchange(flags.enterHomeState, false)) {
        EnterState<PersonalZoneHomeState>({false});
    } else if (std::exchange(flags.enterEditState, false)) {
        EnterState<PersonalZoneEditState>();
    }
}

void PersonalZonePreviewState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZonePreviewStatePanel>();
    if (const auto indicate = cso->GetAbility<PersonalZoneIndicateUIAbility>()) {
        indicate->CloseIndicateUI();
    }
    if (const auto ui = MyApp::UI()) ui->Close<CSOSpacePostStatusPanel>();
    if (!IsOwnZone(cso) && offlineFlag_) {
        cso->GetAbility<PersonalZoneAvatarAbility>()->SetOnlineState(false);
    }
    if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) audio->StopAll();
    offlineFlag_ = true;
}

void PersonalZoneEditState::OnEnter(const Args&) {
    cso->GetComp<PersonalZoneBackupDataComponent>()->SetData(
        PersonalZoneBuilder::Export(cso, true, true));
    EnterCamera<PersonalZoneCameraStateEdit>(cso);
    if (const auto spaceId = cso->GetContext<SpaceIdContext>()) {
        if (const auto room = cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId)) {
            if (const auto avatars = room->GetAbility<SpaceAvatarAbility>()) {
                avatars->AvatarRemoveAll();
            }
        }
    }
    ZoneHooks::Get().RemoveGiftsAndNotes.Raise(cso);
    DataCenter::Instance()->GetVIPInfo();
}

void PersonalZoneEditState::OnActive(bool active) {
    const auto params = cso->GetComp<PersonalZoneEditParamComponent>();
    if (active) {
        MyApp::UI()->Open<PersonalZoneEditStatePanel>({cso, params->GetPanelParams()});
    }
    params->TopGiftId.clear();
}

void PersonalZoneEditState::OnUpdate() {
    auto& flags = *cso->GetComp<PersonalZoneStateFlagDataComponent>();
    if (std::exchange(flags.enterPreviewState, false)) EnterState<PersonalZonePreviewState>();
}

void PersonalZoneEditState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneEditStatePanel>();
    if (const auto indicate = cso->GetAbility<PersonalZoneIndicateUIAbility>()) {
        indicate->CloseIndicateUI();
    }
}

void PersonalZoneSpecialState::OnEnter(const Args& args) {
    spaceId = !args.empty() && args[0].Is<std::string>() ? std::optional(args.Get<std::string>(0))
                                                         : std::nullopt;
}

void PersonalZoneSpecialState::OnActive(bool active) {
    if (active && !IsPreloading(cso)) {
        MyApp::UI()->Open<PersonalZoneSpecialStatePanel>({cso, spaceId.value_or("")});
    }
}

void PersonalZoneSpecialState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneSpecialStatePanel>();
}

void PersonalZoneReviewModeState::OnActive(bool active) {
    if (!active) return;
    EnterCamera<PersonalZoneCameraStateCenter>(cso);
    MyApp::UI()->Open<PersonalZoneReviewModelStatePanel>({cso});
}

void PersonalZoneReviewModeState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneReviewModelStatePanel>();
}

void PersonalZoneCheckStateAbility::OnStart() {
    cso->GetComp<PersonalZoneModuleDataComponent>()->OnDirty +=
        {this, &PersonalZoneCheckStateAbility::OnParamsDirty};
}

void PersonalZoneCheckStateAbility::OnRemove() {
    if (const auto data = cso->GetComp<PersonalZoneModuleDataComponent>()) {
        data->OnDirty -= {this, &PersonalZoneCheckStateAbility::OnParamsDirty};
    }
}

void PersonalZoneCheckStateAbility::OnParamsDirty(const Ref<CSODirtyComponent<>>&) {
    SwitchState(ParamsOf(cso));
}

void PersonalZoneCheckStateAbility::SwitchState(const Ref<PersonalZoneModuleParams>& params) {
    if (const auto module = ZoneModule();
        module && module->BackState != PersonalZoneBackState::None) {
        if (module->BackState == PersonalZoneBackState::PersonalZonePreviewState) {
            TryToInsertVisitor(params);
            module->BackState = PersonalZoneBackState::None;
            cso->EnterState<PersonalZonePreviewState>();
            module->BackState = PersonalZoneBackState::PersonalZonePreviewState;
        }
        return;
    }
    ResetBehavior(cso);
    if (params && params->IsState(PersonalZoneState::ReviewMode)) {
        cso->EnterState<PersonalZoneReviewModeState>();
        return;
    }
    if (cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState != SpaceState::Normal) {
        cso->EnterState<PersonalZoneSpecialState>({params ? params->UserId() : std::string()});
        return;
    }
    TryToInsertVisitor(params);
    // The gift states come with gifts; until then a request for them opens the zone as usual.
    if (params && params->cameraFovType != 0) {
        cso->EnterState<PersonalZonePreviewState>();
    } else {
        cso->EnterState<PersonalZoneHomeState>({true});
    }
}

void PersonalZoneCheckStateAbility::TryToInsertVisitor(
    const Ref<PersonalZoneModuleParams>& params) {
    const auto module = ZoneModule();
    if ((module && module->BackState == PersonalZoneBackState::PersonalZonePreviewState) ||
        (params && (params->IsState(PersonalZoneState::Gift) || params->cameraFovType == 1))) {
        InsertVisitorAvatar();
    } else {
        cso->GetAbility<PersonalZoneAvatarAbility>()->RemoveVisitorAvatar();
    }
}

void PersonalZoneCheckStateAbility::InsertVisitorAvatar() {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId || DataCenter::Instance()->IsMe(spaceId->SpaceId)) return;
    cso->GetComp<PersonalZoneBehaviorRecordDataComponent>()->SetValue(
        PersonalZoneBehaviorRecord::AvatarShow);
    const auto avatars = cso->GetAbility<PersonalZoneAvatarAbility>();
    avatars->CreateVisitorAvatarRandomPos("");
    avatars->SetOnlineState(true);
}

void PersonalZoneCheckStateAbility::CheckState() {
    const auto params = ParamsOf(cso);
    if (!params) return;
    const auto& hooks = ZoneHooks::Get();
    const auto page = cso->GetAbility<PersonalZonePreviewUIAbility>();
    const bool inPreview = cso->IsInState<PersonalZonePreviewState>();
    // The parameters are the module's too: what is cleared here stays cleared on its next resume.
    switch (static_cast<PersonalZoneState>(params->state)) {
        case PersonalZoneState::Default:
            if (params->giftId && !params->giftId->empty()) {
                params->giftId.reset();
            } else if (params->noteId && !params->noteId->empty()) {
                page->TryToOpenNoteDetailPage(*params->noteId);
                params->noteId.reset();
            }
            break;
        case PersonalZoneState::EditNode:
            if (!inPreview) break;
            page->OnOpenPageNote();
            params->state = 0;
            break;
        case PersonalZoneState::NodeList:
            if (!inPreview) break;
            page->OnOpenNoteList(params->noteId.value_or(""));
            params->state = 0;
            params->noteId.reset();
            break;
        case PersonalZoneState::Capture:
            hooks.OpenMomentPhoto.Raise(cso);
            params->state = 0;
            break;
        default: break;
    }
    const bool timeline =
        params->state == 0 || (params->IsState(PersonalZoneState::EffectGiftTimeLine) &&
                               params->giftId && !params->giftId->empty());
    if (inPreview && timeline && IsOwnZone(cso)) hooks.ShowGiftTimeline.Raise(cso);
}

namespace {

/// The publish scene of a post: where it goes up.
enum class PublishScene { PhotoWall = 1, KuaKua = 3, MusicWall = 4 };

/// The post that an event is about, or null for a body that holds none.
Ref<new_content_info> ContentOf(const Json& body) {
    return body.is_object() ? FromJson<Ref<new_content_info>>(body) : nullptr;
}

/// Calls `visit` with each live photo wall under `zone` that holds posts: its space id (null when
/// it has none) and its posts.
template <class Visit>
void ForEachPhotoWall(const Ref<CObject>& zone, Visit visit) {
    for (const auto& wall : zone->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
        if (wall->Destroyed() || wall->GetComp<ContainerTypeDataComponent>()->Value() !=
                                     ::Asset::ContainerWallType_PhotoWall) {
            continue;
        }
        const auto feed = wall->GetComp<FeedContentInfoComponent>();
        if (!feed) continue;
        const auto spaceId = wall->GetContext<SpaceIdContext>();
        visit(spaceId ? &spaceId->SpaceId : nullptr, *feed);
    }
}

}  // namespace

void PersonalZoneEventAbility::OnActive(bool active) {
    const std::pair<std::string_view, EventHandler> hostEvents[] = {
        {HostEvent::kContentPublishNotification,
         {this, &PersonalZoneEventAbility::OnContentPublish}},
        {HostEvent::kContentDeleteNotification, {this, &PersonalZoneEventAbility::OnContentDelete}},
        {HostEvent::kContentTopNotification, {this, &PersonalZoneEventAbility::OnContentTop}},
        {HostEvent::kUpdateMusicNotification, {this, &PersonalZoneEventAbility::OnUpdateMusic}},
        {HostEvent::kSpaceNoteHistoryCloseNotification,
         {this, &PersonalZoneEventAbility::OnNotePageClose}},
        {HostEvent::kSpaceNoteEditCloseNotification,
         {this, &PersonalZoneEventAbility::OnNotePageClose}},
        {HostEvent::kSpaceNoteDetailsCloseNotification,
         {this, &PersonalZoneEventAbility::OnNoteDetailsClose}},
    };
    for (const auto& [name, handler] : hostEvents) {
        if (active) {
            NativeManager::AddNativeEvent(name, handler);
        } else {
            NativeManager::RemoveNativeEvent(name, handler);
        }
    }
    const Callback<> visible{this, &PersonalZoneEventAbility::OnModuleVisible};
    const Callback<Ref<asset_user_info>> friendChanged{this,
                                                       &PersonalZoneEventAbility::OnUpdateFriend};
    if (active) {
        Messenger::AddListener<>(CSOSpaceEvt::ModuleVisible, visible);
        Messenger::AddListener<Ref<asset_user_info>>(MsgType::DC_UpdateFriend, friendChanged);
    } else {
        Messenger::RemoveListener<>(CSOSpaceEvt::ModuleVisible, visible);
        Messenger::RemoveListener<Ref<asset_user_info>>(MsgType::DC_UpdateFriend, friendChanged);
    }
}

void PersonalZoneEventAbility::OnContentPublish(const Json& body) {
    const auto info = ContentOf(body);
    if (!info) return;
    switch (static_cast<PublishScene>(info->publish_scene)) {
        case PublishScene::MusicWall:
            if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) {
                audio->OnAddMusicNotification(info);
            }
            break;
        case PublishScene::KuaKua:
            if (info->content_id.empty()) break;
            ReloadKuaKua();
            cso->GetComp<PersonalZoneBehaviorRecordDataComponent>()->SetValue(
                PersonalZoneBehaviorRecord::KuaKua);
            break;
        case PublishScene::PhotoWall:
            ForEachPhotoWall(cso, [&](const std::string* spaceId, FeedContentInfoComponent& feed) {
                // A post of another room stays off this room's walls.
                if (!info->space_id.empty() && (!spaceId || *spaceId != info->space_id)) return;
                const auto& list = feed.Value();
                const auto unpinned = std::ranges::find_if(
                    list,
                    [](const Ref<new_content_info>& item) { return !item || item->feed_top != 1; });
                // A wall of pinned posts alone, or of none, takes an unpinned post at its end.
                const auto index = info->feed_top == 1 ? 0 : std::distance(list.begin(), unpinned);
                feed.ContentInsert(info, static_cast<int>(index));
            });
            break;
        default: break;
    }
}

void PersonalZoneEventAbility::OnContentDelete(const Json& body) {
    const auto info = ContentOf(body);
    if (!info) return;
    switch (static_cast<PublishScene>(info->publish_scene)) {
        case PublishScene::MusicWall:
            if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) {
                audio->OnDeleteMusicNotification(info->content_id, info->space_id);
            }
            break;
        case PublishScene::KuaKua:
            if (!info->content_id.empty()) ReloadKuaKua();
            break;
        case PublishScene::PhotoWall:
            ForEachPhotoWall(cso, [&](const std::string* spaceId, FeedContentInfoComponent& feed) {
                if (spaceId && *spaceId == info->space_id) {
                    feed.ContentDeleted(info->content_id);
                }
            });
            break;
        default: break;
    }
    // The same event tells of a deleted note.
    if (const auto zoneSpace = cso->GetContext<SpaceIdContext>()) {
        if (const auto room = RoomOf(zoneSpace->SpaceId)) {
            ZoneHooks::Get().RemoveNote.Raise(room, info->content_id);
        }
    }
}

void PersonalZoneEventAbility::OnContentTop(const Json& body) {
    const auto info = ContentOf(body);
    if (!info || static_cast<PublishScene>(info->publish_scene) != PublishScene::PhotoWall) return;
    if (const auto room = RoomOf(info->space_id)) {
        if (const auto containers = room->GetAbility<SpaceContainerAbility>()) {
            containers->LoadContainer(nullptr);
        }
    }
}

void PersonalZoneEventAbility::OnUpdateMusic(const Json& body) {
    if (!body.is_object()) return;
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    if (!audio) return;
    audio->UpdateMusic(FromJson<std::string>(Member(body, "content_id")),
                       FromJson<std::string>(Member(body, "space_id")),
                       FromJson<int>(Member(body, "type")));
}

void PersonalZoneEventAbility::OnNotePageClose(const Json&) {
    if (const auto panel = MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>()) {
        panel->SetPanelVisible(true);
    }
}

void PersonalZoneEventAbility::OnNoteDetailsClose(const Json& body) {
    OnNotePageClose(body);
    const auto zoneSpace = cso->GetContext<SpaceIdContext>();
    if (!zoneSpace) return;
    if (const auto room = RoomOf(zoneSpace->SpaceId)) {
        ZoneHooks::Get().SupplyUnreadNotes.Raise(room);
    }
}

void PersonalZoneEventAbility::ReloadKuaKua() const {
    for (const auto& board : cso->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        if (board->Destroyed() || board->GetComp<WallOrnamentTypeComponent>()->Value() !=
                                      ::Asset::WallOrnamentType_Kuakua) {
            continue;
        }
        if (const auto kuakua = board->GetAbility<WallOrnamentKuaKuaAbility>()) {
            kuakua->LoadContent();
        }
    }
}

Ref<CObject> PersonalZoneEventAbility::RoomOf(std::string_view spaceId) const {
    for (const auto& room : cso->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroyed() && room->GetComp<SpaceIdDataComponent>()->SpaceId() == spaceId) {
            return room;
        }
    }
    return nullptr;
}

void PersonalZoneEventAbility::OnModuleVisible() {
    if (const auto checker = cso->GetAbility<PersonalZoneCheckStateAbility>())
        checker->CheckState();
}

void PersonalZoneEventAbility::OnUpdateFriend(Ref<asset_user_info> record) {
    if (!record || !record->userinfos) return;
    const std::string& userId = record->userinfos->userid;
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        if (avatar->Destroyed()) continue;
        const auto& spaceUid = avatar->GetComp<AvatarUserIdComponent>()->UserId();
        if (AvatarHelper::SpaceUid2RealUid(spaceUid) != userId) continue;
        if (const auto info = avatar->GetComp<AvatarAssetUserInfoComponent>()) {
            info->SetDirtyValue(record);
        }
    }
}

void PersonalZoneCheckStateAbility::CameraToFullScreen() const {
    if (cso->IsInState<PersonalZoneHomeState>()) {
        SendUIMessage("ChangePersonalSpaceCameraFov", Json{{"cameraFovType", 1}});
    }
}

void PersonalZoneCheckStateAbility::EnterPreviewFullScreen() {
    if (cso->IsInState<PersonalZonePreviewState>()) return;
    CameraToFullScreen();
    cso->EnterState<PersonalZonePreviewState>();
}

void PersonalZoneCheckStateAbility::OpenSpaceDetailPage(
    const Ref<PersonalZoneModuleParams>& params) {
    switch (static_cast<PersonalZoneState>(params->state)) {
        case PersonalZoneState::Default:
            if (cso->IsInState<PersonalZoneHomeState>() && params->cameraFovType == 1) {
                CameraToFullScreen();
                cso->GetComp<PersonalZoneStateFlagDataComponent>()->enterPreviewState = true;
            }
            break;
        case PersonalZoneState::EditNode:
            EnterPreviewFullScreen();
            cso->GetAbility<PersonalZonePreviewUIAbility>()->OnOpenPageNote();
            TryToInsertVisitor(params);
            break;
        case PersonalZoneState::NodeList:
            EnterPreviewFullScreen();
            cso->GetAbility<PersonalZonePreviewUIAbility>()->OnOpenNoteList(
                params->noteId.value_or(""));
            break;
        case PersonalZoneState::Capture:
            if (!cso->IsInState<PersonalZonePreviewState>()) {
                EnterPreviewFullScreen();
                InsertVisitorAvatar();
            }
            ZoneHooks::Get().OpenMomentPhoto.Raise(cso);
            break;
        default: break;
    }
}

}  // namespace diorama

#include "features/zone/loading/load_zone_data_state.h"

#include "bridge/business_track_helper.h"
#include "bridge/http_request.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/hooks.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/zone_module.h"
#include "kit/time_utility.h"
#include "services/assets/asset_handle_pool.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/space_elements_ability.h"

namespace diorama {
namespace {

/// The failure of a reply that holds no room to show.
RemoteError EmptyRecordError() {
    return {ErrorCode::PaseError, "the zone record holds no room", "", nullptr};
}

bool IsPreloading(const Ref<CObject>& zone) {
    const auto preload = zone->GetComp<SpacePreLoadComponent>();
    return preload && preload->Value;
}

/// -1 and -109 are the host's own failures, which the user is told of with a toast.
bool IsHostFailure(int code) {
    return code == -1 || code == -109;
}

void SendLoadingCompleted() {
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage("personalSpaceLoadingCompleted");
    }
}

void ToastError(const RemoteError& error) {
    if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast(error.msg);
}

}  // namespace

Task<ZoneFetchResult> PersonalZoneLoadAbility::LoadSpaceData(std::string spaceId,
                                                             bool isReviewMode) {
    const auto reply = co_await HttpRequest::HttpGetRequest(
        isReviewMode ? kGetSpaceByOpPath : kGetSpacePath,
        {{"space_id", spaceId}, {"version", DateUtility::GetCurrentUnixTimestampMillis()}});
    if (!reply->IsValid()) co_return ZoneFetchResult{nullptr, false, reply->Error()};
    const auto record = reply->TryResultAs<Ref<ZoneInfoModel>>();
    if (!record || !*record || !(*record)->space_info || !(*record)->space_info->sf_space) {
        co_return ZoneFetchResult{nullptr, false, EmptyRecordError()};
    }
    // A personal zone's room is its owner's.
    auto& room = (*record)->space_info->sf_space;
    if (!room->SpaceId || room->SpaceId->empty()) room->SpaceId = spaceId;
    co_return ZoneFetchResult{*record, true, {}};
}

BusinessTrackHelper::Builder ZoneLoadContext::Track() const {
    BusinessTrackHelper::Builder builder;
    builder.SetParam("op_name", "spaceLoad")
        .SetParam("op_session_id", sessionId)
        .SetParam("friend_id", spaceId);
    return builder;
}

void ZoneLoadContext::CP1() {
    isStartLoadTrack = true;
    BusinessTrackHelper::CustomPerformanceEvent(
        Track().SetParam("remark", Json{{"ahp_enable", AssetHandlePool::Get().Enable ? "1" : "0"}}),
        "opcp_spaceLoadCP1");
}

void ZoneLoadContext::CP2(std::string_view cpState) {
    if (!isStartLoadTrack) return;
    BusinessTrackHelper::CustomPerformanceEvent(Track().SetParam("cp_state", cpState),
                                                "opcp_spaceLoadCP2");
}

void ZoneLoadContext::CP3(std::string_view cpState, std::string_view message,
                          std::string_view assetId) {
    Checkpoint("opcp_spaceLoadCP3", cpState, message, assetId);
}

void ZoneLoadContext::CPEnd(std::string_view cpState, std::string_view message,
                            std::string_view assetId) {
    if (Checkpoint("opcp_spaceLoadCPend", cpState, message, assetId)) isStartLoadTrack = false;
}

bool ZoneLoadContext::Checkpoint(std::string_view event, std::string_view cpState,
                                 std::string_view message, std::string_view assetId) const {
    if (!isStartLoadTrack) return false;
    BusinessTrackHelper::CustomPerformanceEvent(Track()
                                                    .SetParam("cp_state", cpState)
                                                    .SetParam("asset_id", assetId)
                                                    .SetParam("remark", message),
                                                event);
    return true;
}

void ZoneTrackContext::StartLoadTrack(std::string spaceId) {
    CancelLoadTrack();
    ZoneLoadTrackContext =
        ZoneLoadContext{fmt::format("{}_{}", DateUtility::GetCurrentUnixTimestampMillis(), spaceId),
                        false, spaceId};
    ZoneLoadTrackContext->CP1();
}

void ZoneTrackContext::CancelLoadTrack() {
    if (ZoneLoadTrackContext) ZoneLoadTrackContext->CPEnd("cancel", "cancel", "");
}

void PersonalZoneLoadZoneDataState::OnEnter(const Args&) {
    const auto params = cso->GetComp<PersonalZoneModuleDataComponent>()->Params();
    std::string uid = params ? params->UserId() : "";
    if (uid.empty()) uid = DataCenter::Instance()->MyUserId;
    const bool isReviewMode = params && params->IsState(PersonalZoneState::ReviewMode);
    if (!isReviewMode && ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>()) {
        auto track = cso->GetContext<ZoneTrackContext>();
        if (!track) track = cso->AddContext<ZoneTrackContext>();
        track->StartLoadTrack(uid);
        // A zone that is left before it has loaded, by deactivation or by its destruction,
        // which does not deactivate it first, ends its track as cancelled.
        if (!activation_) {
            activation_.emplace(cso->OnActive.Connect({this, [this](bool active) {
                                                           if (!active) CancelTrack();
                                                       }}));
            destruction_.emplace(cso->OnDestroy.Connect({this, [this] { CancelTrack(); }}));
        }
    }
    Load(std::move(uid), isReviewMode);
}

void PersonalZoneLoadZoneDataState::CancelTrack() const {
    if (const auto track = cso->GetContext<ZoneTrackContext>()) track->CancelLoadTrack();
}

Task<> PersonalZoneLoadZoneDataState::Load(std::string uid, bool isReviewMode) {
    const auto fetched = co_await PersonalZoneLoadAbility::LoadSpaceData(uid, isReviewMode);
    if (cso->Destroyed()) co_return;
    if (!fetched.success) {
        OnFailed(fetched.error, uid);
        co_return;
    }
    if (!IsPreloading(cso)) {
        const auto check = cso->GetAbility<PersonalZoneVersionCheckAbility>();
        const auto notice = co_await check->VersionCheckAsync(fetched.zoneData->space_info);
        if (cso->Destroyed()) co_return;
        if (notice != VersionCompatibilityNotice::SUCCESS) check->SetVersionNotice(notice);
    }
    OnLoaded(fetched.zoneData);
}

void PersonalZoneLoadZoneDataState::OnLoaded(Ref<ZoneInfoModel> zoneData) {
    if (const auto track = cso->GetContext<ZoneTrackContext>()) {
        if (track->ZoneLoadTrackContext) track->ZoneLoadTrackContext->CP2("success");
    }
    StoreZoneRecord(cso, *zoneData);
    cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState = SpaceState::Normal;
    EnterState<PersonalZoneCreateSpaceState>(
        {std::vector<Ref<ZoneSpaceModel>>{zoneData->space_info->sf_space}});
}

void PersonalZoneLoadZoneDataState::OnFailed(const RemoteError& error, const std::string& uid) {
    MyApp::UI()->Close<PersonalZoneLoadingPanel>();
    if (!IsHostFailure(error.code)) {
        cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState =
            static_cast<SpaceState>(error.code);
        if (const auto track = cso->GetContext<ZoneTrackContext>()) {
            if (track->ZoneLoadTrackContext) track->ZoneLoadTrackContext->CP2("success");
        }
    } else if (!IsPreloading(cso)) {
        ToastError(error);
    }
    SendLoadingCompleted();
    EnterState<PersonalZoneSpecialState>({uid});
}

void StoreZoneRecord(const Ref<CObject>& zone, const ZoneInfoModel& zoneData) {
    zone->GetComp<PersonalZoneCommonDataComponent>()->CopyFrom(zoneData.space_info->space_common);
    zone->GetComp<PersonalZoneCoverUrlDataComponent>()->CoverUrl =
        zoneData.space_cfg && zoneData.space_cfg->snapshot ? *zoneData.space_cfg->snapshot : "";
}

void PersonalZoneRefreshAbility::OnRefresh(const Ref<CObject>& zone,
                                           const Ref<PersonalZoneModuleParams>& params) {
    // The gift timeline refreshes itself here, once gifts are part of the zone.
    RefreshZoneData(zone, params);
}

void PersonalZoneRefreshAbility::RefreshZoneData(const Ref<CObject>& zone,
                                                 Ref<PersonalZoneModuleParams> params) {
    if (!params || zone != cso) return;
    // Unlike a fresh load, the state is switched only once the reply is in: switching first
    // would leave the special panel over a room that then loads, or open home with no room.
    zone->GetComp<PersonalZoneModuleDataComponent>()->SetValueWithoutDirty(params);
    Refresh(std::move(params));
}

Task<> PersonalZoneRefreshAbility::Refresh(Ref<PersonalZoneModuleParams> params) {
    std::string uid = params->UserId();
    if (uid.empty()) uid = DataCenter::Instance()->MyUserId;
    const auto fetched = co_await PersonalZoneLoadAbility::LoadSpaceData(
        uid, params->IsState(PersonalZoneState::ReviewMode));
    if (cso->Destroyed()) co_return;
    if (!fetched.success) {
        if (!IsHostFailure(fetched.error.code)) {
            cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState =
                static_cast<SpaceState>(fetched.error.code);
        } else {
            ToastError(fetched.error);
        }
        co_return;
    }
    Apply(fetched.zoneData);
    if (const auto checker = cso->GetAbility<PersonalZoneCheckStateAbility>()) {
        checker->SwitchState(params);
    }
    const auto check = cso->GetAbility<PersonalZoneVersionCheckAbility>();
    const auto notice = co_await check->VersionCheckAsync(fetched.zoneData->space_info);
    if (cso->Destroyed()) co_return;
    if (notice != VersionCompatibilityNotice::SUCCESS) check->SetVersionNotice(notice);
}

void PersonalZoneRefreshAbility::Apply(const Ref<ZoneInfoModel>& zoneData) {
    SendLoadingCompleted();
    StoreZoneRecord(cso, *zoneData);
    const auto& room = zoneData->space_info->sf_space;
    cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState = SpaceState::Normal;
    const auto rooms = cso->GetCollection<SpaceIdDataComponent>()->ObjectList();
    bool hasRoom = false;
    for (const auto& shown : rooms) {
        if (shown->Destroyed()) continue;
        hasRoom = true;
        if (shown->GetComp<SpaceIdDataComponent>()->SpaceId() != *room->SpaceId) continue;
        shown->GetAbility<SpaceElementsAbility>()->Update(room);
        if (const auto checker = cso->GetAbility<PersonalZoneCheckStateAbility>()) {
            checker->TryToInsertVisitor(cso->GetComp<PersonalZoneModuleDataComponent>()->Params());
        }
    }
    if (!hasRoom) {
        cso->GetAbility<PersonalZoneCreateSpaceElementAbility>()->CreateSpaceElement({room});
        cso->GetAbility<PersonalZoneCreateCommonElementAbility>()->CreateCommonElement();
        auto spaceId = cso->GetContext<SpaceIdContext>();
        if (!spaceId) spaceId = cso->AddContext<SpaceIdContext>();
        spaceId->SpaceId = *room->SpaceId;
    }
    ZoneHooks::Get().LoadGiftsAndNotes.Raise(cso);
}

}  // namespace diorama

/*
 * Loads the zone's record when the state is entered and picks the state that follows. OnEnter
 * settles the user id and starts the load track, Load fetches the record and checks its version,
 * and then OnLoaded stores it and goes on to create the space, or OnFailed goes to the special
 * state. The zone can be destroyed during either wait, so Load checks for that after each one.
 */
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/checkpoints.h"

#include <optional>
#include <string>

#include "base/task.h"
#include "bridge/async_service.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/records.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/zone_module.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"

namespace diorama {

void PersonalZoneLoadZoneDataState::OnEnter(const Args&) {
    const auto params = FastPersonalZone(cso).PersonalZoneModuleData()->Params();
    std::string uid = params ? params->UserId() : "";
    // Without a user in the parameters the zone is the signed-in user's own.
    if (uid.empty()) uid = DataCenter::Instance()->MyUserId;
    const bool isReviewMode = params && params->IsState(PersonalZoneState::ReviewMode);
    // Review loads, and loads while this module is not the current one, start no track, so the
    // later steps check for one before using it.
    if (!isReviewMode && ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>()) {
        auto track = cso->GetContext<ZoneTrackContext>();
        if (!track) track = cso->AddContext<ZoneTrackContext>();
        track->StartLoadTrack(uid);
        // A zone that is left before it has loaded, by deactivation or by its destruction,
        // which does not deactivate it first, ends its track as cancelled.
        if (!activation_) {
            // Connected once and kept when the state is entered again. If both signals fire, the
            // second finds the track closed and sends nothing.
            activation_.emplace(cso->OnActive.Connect({this, [this](bool active) {
                                                           if (!active) CancelTrack();
                                                       }}));
            destruction_.emplace(cso->OnDestroy.Connect({this, [this] { CancelTrack(); }}));
        }
    }
    // The id is moved into the coroutine's own parameter, so it outlives this method while the
    // fetch is pending.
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
        const auto check = FastPersonalZone(cso).PersonalZoneVersionCheckAbility();
        const auto notice = co_await check->VersionCheckAsync(fetched.zoneData->space_info);
        if (cso->Destroyed()) co_return;
        // A notice is only recorded; the load goes on to OnLoaded either way.
        if (notice != VersionCompatibilityNotice::SUCCESS) check->SetVersionNotice(notice);
    }
    OnLoaded(fetched.zoneData);
}

void PersonalZoneLoadZoneDataState::OnLoaded(Ref<ZoneInfoModel> zoneData) {
    if (const auto track = cso->GetContext<ZoneTrackContext>()) {
        if (track->ZoneLoadTrackContext) track->ZoneLoadTrackContext->CP2("success");
    }
    // Stored before the next state is entered, since the background, light and climate are made
    // from this data.
    StoreZoneRecord(cso, *zoneData);
    FastPersonalZone(cso).PersonalZoneStateData()->SpaceState = SpaceState::Normal;
    EnterState<PersonalZoneCreateSpaceState>(
        {std::vector<Ref<ZoneSpaceModel>>{zoneData->space_info->sf_space}});
}

void PersonalZoneLoadZoneDataState::OnFailed(const RemoteError& error, const std::string& uid) {
    MyApp::UI()->Close<PersonalZoneLoadingPanel>();
    // A code other than -1 and -109 becomes the zone's SpaceState by a plain cast. A host failure
    // leaves SpaceState as it was and is shown as a toast, except while preloading.
    if (!IsHostFailure(error.code)) {
        FastPersonalZone(cso).PersonalZoneStateData()->SpaceState =
            static_cast<SpaceState>(error.code);
        if (const auto track = cso->GetContext<ZoneTrackContext>()) {
            if (track->ZoneLoadTrackContext) track->ZoneLoadTrackContext->CP2("success");
        }
    } else if (!IsPreloading(cso)) {
        ToastError(error);
    }
    SendUIMessage("personalSpaceLoadingCompleted");
    EnterState<PersonalZoneSpecialState>({uid});
}

// Needs a record with a space_info, which a successful LoadSpaceData guarantees. A record without
// a snapshot sets the cover to an empty string, so an earlier cover does not linger.
void StoreZoneRecord(const Ref<CObject>& zone, const ZoneInfoModel& zoneData) {
    FastPersonalZone(zone).PersonalZoneCommonData()->CopyFrom(zoneData.space_info->space_common);
    FastPersonalZone(zone).PersonalZoneCoverUrlData()->CoverUrl =
        zoneData.space_cfg && zoneData.space_cfg->snapshot ? *zoneData.space_cfg->snapshot : "";
}

}  // namespace diorama

/*
 * Fetches a zone's record again and applies it to the zone that is already open. A live room with
 * the same id is updated in place, and a zone without a room gets one built. Only then are the
 * zone's states switched and the version check run, so both work on the new record. The work is a
 * coroutine that outlives the call that started it, so it tests whether the zone is destroyed each
 * time it resumes.
 */
#include "features/zone/loading/refresh_ability.h"

#include <optional>
#include <string>

#include "base/task.h"
#include "bridge/async_service.h"
#include "engine/scene/waits.h"
#include "features/zone/components.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/records.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/state_steps.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/space_elements_ability.h"

namespace diorama {

// The gift timeline is refreshed at once, without waiting for the record, and even when
// RefreshZoneData then turns the request down.
void PersonalZoneRefreshAbility::OnRefresh(const Ref<CObject>& zone,
                                           const Ref<PersonalZoneModuleParams>& params) {
    if (const auto timeline = FastPersonalZone(cso).PersonalZoneGiftTimeLineAbility()) {
        timeline->OnRefresh();
    }
    RefreshZoneData(zone, params);
}

void PersonalZoneRefreshAbility::RefreshZoneData(const Ref<CObject>& zone,
                                                 Ref<PersonalZoneModuleParams> params) {
    // The ability serves only the zone it sits on, so a call for another zone, or one without
    // parameters, changes nothing.
    if (!params || zone != cso) return;
    // Unlike a fresh load, the state is switched only once the reply is in: switching first
    // would leave the special panel over a room that then loads, or open home with no room.
    FastPersonalZone(zone).PersonalZoneModuleData()->SetValueWithoutDirty(params);
    Refresh(std::move(params));
}

// Takes the parameters by value, so the coroutine holds its own reference while it is suspended.
Task<> PersonalZoneRefreshAbility::Refresh(Ref<PersonalZoneModuleParams> params) {
    std::string uid = params->UserId();
    // Parameters without a user id mean the signed-in user's own zone.
    if (uid.empty()) uid = DataCenter::Instance()->MyUserId;
    const auto fetched = co_await PersonalZoneLoadAbility::LoadSpaceData(
        uid, params->IsState(PersonalZoneState::ReviewMode));
    if (cso->Destroyed()) co_return;
    if (!fetched.success) {
        // An error that is not a host failure becomes the zone's state, its code cast to
        // SpaceState. A host failure only shows a toast and leaves the state as it was. Either way
        // the old record and room stay untouched.
        if (!IsHostFailure(fetched.error.code)) {
            FastPersonalZone(cso).PersonalZoneStateData()->SpaceState =
                static_cast<SpaceState>(fetched.error.code);
        } else {
            ToastError(fetched.error);
        }
        co_return;
    }
    if (Apply(fetched.zoneData)) {
        // As on a first load, the states take over once the new room stands: entered before,
        // they would frame an empty zone, and the room that comes then would be shown whole
        // and far.
        const auto created = cso->GetCollection<SpaceCreateCompleteFlagComponent>();
        // Destruction also ends the wait; otherwise a zone closed during loading could keep the
        // coroutine waiting for flags that nobody sets any more. The test after the wait tells the
        // two endings apart.
        co_await engine::WaitUntil([this, created] {
            return cso->Destroyed() || AllCreated<SpaceCreateCompleteFlagComponent>(*created);
        });
        if (cso->Destroyed()) co_return;
    }
    if (const auto checker = FastPersonalZone(cso).PersonalZoneCheckStateAbility()) {
        checker->SwitchState(params);
    }
    const auto check = FastPersonalZone(cso).PersonalZoneVersionCheckAbility();
    const auto notice = co_await check->VersionCheckAsync(fetched.zoneData->space_info);
    if (cso->Destroyed()) co_return;
    // SUCCESS is not passed on, so this path only ever raises a notice and never closes a dialog.
    if (notice != VersionCompatibilityNotice::SUCCESS) check->SetVersionNotice(notice);
}

// Stores the record, then updates or creates the room, and reloads the gifts in both cases. The
// result tells Refresh whether it has to wait for a new room to be created.
bool PersonalZoneRefreshAbility::Apply(const Ref<ZoneInfoModel>& zoneData) {
    SendUIMessage("personalSpaceLoadingCompleted");
    StoreZoneRecord(cso, *zoneData);
    const auto& room = zoneData->space_info->sf_space;
    // Clears an error state that an earlier failed refresh may have left here.
    FastPersonalZone(cso).PersonalZoneStateData()->SpaceState = SpaceState::Normal;
    const auto rooms = cso->GetCollection<SpaceIdDataComponent>()->ObjectList();
    bool hasRoom = false;
    for (const auto& shown : rooms) {
        // The collection can still list destroyed rooms; they neither take the update nor count as
        // a room the zone has.
        if (shown->Destroyed()) continue;
        hasRoom = true;
        if (FastPersonalZoneSpace(shown).SpaceIdData()->SpaceId() != *room->SpaceId) continue;
        shown->GetAbility<SpaceElementsAbility>()->Update(room);
        if (const auto checker = FastPersonalZone(cso).PersonalZoneCheckStateAbility()) {
            // Uses the parameters that RefreshZoneData stored before the fetch began.
            checker->TryToInsertVisitor(FastPersonalZone(cso).PersonalZoneModuleData()->Params());
        }
        if (const auto notes = shown->GetAbility<PersonalZoneSpaceNoteAbility>()) {
            notes->LoadNotes(true);
        }
    }
    if (!hasRoom) {
        FastPersonalZone(cso).PersonalZoneCreateSpaceElementAbility()->CreateSpaceElement({room});
        FastPersonalZone(cso).PersonalZoneCreateCommonElementAbility()->CreateCommonElement();
        // The context is reused if the zone has one already, so a room built later replaces the id
        // rather than adding a second context.
        auto spaceId = cso->GetContext<SpaceIdContext>();
        if (!spaceId) spaceId = cso->AddContext<SpaceIdContext>();
        spaceId->SpaceId = *room->SpaceId;
    }
    if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility()) {
        gifts->ClearOutBoxGifts();
        gifts->LoadGifts(true);
    }
    return !hasRoom;
}

}  // namespace diorama

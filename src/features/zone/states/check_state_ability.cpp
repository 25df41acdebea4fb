/*
 * Turns the zone's parameters into one state of the zone, and serves later requests to open a page
 * in it. When the module data raises OnDirty, or PersonalZoneCreateSpaceState has finished,
 * SwitchState picks the state from the back state, the parameters and the space's own state.
 * CheckState and OpenSpaceDetailPage both act on the parameters' `state` number: the first reads
 * the zone's stored parameters and clears what it has served, the second only reads the ones
 * passed in. The visitor's avatar follows these choices through TryToInsertVisitor, and some
 * changes of state are only requested, by flags in PersonalZoneStateFlagData.
 */
#include "features/zone/states/check_state_ability.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/states/special_state.h"

#include <optional>
#include <string>

#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "entity/dirty_component.h"
#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/records.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/zone_module.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/gift_components.h"

namespace diorama {

namespace {

void ResetBehavior(const Ref<CObject>& zone) {
    FastPersonalZone(zone).PersonalZoneBehaviorRecordData()->SetValue(
        PersonalZoneBehaviorRecord::Default);
}

}  // namespace

// Only subscribes and chooses no state yet: the first choice comes from
// PersonalZoneCreateSpaceState, once the rooms are complete. The module data must exist by now, as
// it is used without a test.
void PersonalZoneCheckStateAbility::OnStart() {
    FastPersonalZone(cso).PersonalZoneModuleData()->OnDirty +=
        {this, &PersonalZoneCheckStateAbility::OnParamsDirty};
}

void PersonalZoneCheckStateAbility::OnRemove() {
    // The module data may already have left the zone when this ability is removed, and then there
    // is nothing to unsubscribe from.
    if (const auto data = FastPersonalZone(cso).PersonalZoneModuleData()) {
        data->OnDirty -= {this, &PersonalZoneCheckStateAbility::OnParamsDirty};
    }
}

void PersonalZoneCheckStateAbility::OnParamsDirty(const Ref<CSODirtyComponent<>>&) {
    SwitchState(ParamsOf(cso));
}

// The order of the tests is the priority: back state, review mode, a space state other than
// Normal, then what the parameters ask for. A space that is not Normal thus gets the special state
// even when the parameters ask for a gift. `params` may be null, which ends in the home state if
// nothing earlier applies.
void PersonalZoneCheckStateAbility::SwitchState(const Ref<PersonalZoneModuleParams>& params) {
    if (const auto module = ZoneModule();
        module && module->BackState != PersonalZoneBackState::None) {
        if (module->BackState == PersonalZoneBackState::PersonalZonePreviewState) {
            // Must run before BackState is cleared, because TryToInsertVisitor reads it.
            // Afterwards, parameters without a gift and with cameraFovType 0 would take the avatar
            // away instead of adding it.
            TryToInsertVisitor(params);
            module->BackState = PersonalZoneBackState::None;
            cso->EnterState<PersonalZonePreviewState>();
            // BackState is None only around the EnterState call. Putting it back makes the next
            // SwitchState take this branch again.
            module->BackState = PersonalZoneBackState::PersonalZonePreviewState;
        }
        // Any other back state keeps the zone in the state it has, and leaves the behavior record
        // and the avatar alone.
        return;
    }
    // Comes before TryToInsertVisitor, which may set AvatarShow; resetting later would wipe that
    // out.
    ResetBehavior(cso);
    if (params && params->IsState(PersonalZoneState::ReviewMode)) {
        cso->EnterState<PersonalZoneReviewModeState>();
        return;
    }
    if (FastPersonalZone(cso).PersonalZoneStateData()->SpaceState != SpaceState::Normal) {
        cso->EnterState<PersonalZoneSpecialState>({params ? params->UserId() : std::string()});
        return;
    }
    // Review mode and the special state have returned by now, so neither adds nor removes the
    // avatar.
    TryToInsertVisitor(params);
    if (params && params->IsState(PersonalZoneState::DiyGift)) {
        cso->EnterState<PersonalZoneGiftState>({PersonalZoneGiftStateMenu::Diy});
    } else if (params && params->IsState(PersonalZoneState::Gift)) {
        cso->EnterState<PersonalZoneGiftState>();
    } else if (params && params->cameraFovType != 0) {
        // Any nonzero cameraFovType means preview, but only 1 brings the avatar. Without a gift
        // state, 1 gives preview with the avatar, 2 gives preview and removes it, and 0 falls
        // through to home.
        cso->EnterState<PersonalZonePreviewState>();
    } else {
        cso->EnterState<PersonalZoneHomeState>({true});
    }
}

// Works both ways: when no condition asks for the avatar, an existing one is removed. Null
// parameters therefore remove it, unless the module is going back to the preview.
void PersonalZoneCheckStateAbility::TryToInsertVisitor(
    const Ref<PersonalZoneModuleParams>& params) {
    const auto module = ZoneModule();
    if ((module && module->BackState == PersonalZoneBackState::PersonalZonePreviewState) ||
        (params && (params->IsState(PersonalZoneState::Gift) || params->cameraFovType == 1))) {
        InsertVisitorAvatar();
    } else {
        FastPersonalZone(cso).PersonalZoneAvatarAbility()->RemoveVisitorAvatar();
    }
}

void PersonalZoneCheckStateAbility::InsertVisitorAvatar() {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    // Without a space id, or in the user's own zone, this adds nothing, and it does not remove an
    // avatar that is there.
    if (!spaceId || DataCenter::Instance()->IsMe(spaceId->SpaceId)) return;
    FastPersonalZone(cso).PersonalZoneBehaviorRecordData()->SetValue(
        PersonalZoneBehaviorRecord::AvatarShow);
    const auto avatars = FastPersonalZone(cso).PersonalZoneAvatarAbility();
    avatars->CreateVisitorAvatarRandomPos("");
    avatars->SetOnlineState(true);
}

void PersonalZoneCheckStateAbility::CheckState() {
    const auto params = ParamsOf(cso);
    if (!params) return;
    const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility();
    const bool inPreview = cso->IsInState<PersonalZonePreviewState>();
    // The parameters are the module's too: what is cleared here stays cleared on its next resume.
    switch (static_cast<PersonalZoneState>(params->state)) {
        case PersonalZoneState::Default:
            // The gift id goes first. With both ids set, this call only drops the gift id, and the
            // note opens on the next call. An empty id counts as none.
            if (params->giftId && !params->giftId->empty()) {
                params->giftId.reset();
            } else if (params->noteId && !params->noteId->empty()) {
                page->TryToOpenNoteDetailPage(*params->noteId);
                params->noteId.reset();
            }
            break;
        case PersonalZoneState::EditNode:
            // Outside the preview the request is left untouched, so that a later call made in the
            // preview can still serve it. NodeList does the same.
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
            FastPersonalZone(cso).PersonalZoneSnapshotMomentUIAbility()->OpenUI();
            params->state = 0;
            break;
        default: break;
    }
    // Evaluated after the switch, so a request just served counts as state 0. EditNode in the
    // preview, for example, opens the note page, sets the state to 0 and then also shows the
    // timeline in the user's own zone.
    const bool timeline =
        params->state == 0 || (params->IsState(PersonalZoneState::EffectGiftTimeLine) &&
                               params->giftId && !params->giftId->empty());
    if (inPreview && timeline && IsOwnZone(cso)) {
        if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftTimeLineAbility()) {
            gifts->EnterPreviewShowTimeline();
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
    // Has to precede EnterState: CameraToFullScreen sends its message only from the home state,
    // which the preview replaces.
    CameraToFullScreen();
    cso->EnterState<PersonalZonePreviewState>();
}

// Unlike SwitchState, this needs parameters that are not null. It does not clear them, so the same
// parameters passed again ask for the same page again.
void PersonalZoneCheckStateAbility::OpenSpaceDetailPage(
    const Ref<PersonalZoneModuleParams>& params) {
    switch (static_cast<PersonalZoneState>(params->state)) {
        case PersonalZoneState::Default:
            if (cso->IsInState<PersonalZoneHomeState>() && params->cameraFovType == 1) {
                CameraToFullScreen();
                // Raises the flag only; no state is entered in this case. The gift case below
                // works the same way with its own flag.
                FastPersonalZone(cso).PersonalZoneStateFlagData()->enterPreviewState = true;
            }
            break;
        case PersonalZoneState::Gift:
            CameraToFullScreen();
            FastPersonalZone(cso).PersonalZoneStateFlagData()->enterGiftState = true;
            TryToInsertVisitor(params);
            break;
        case PersonalZoneState::DiyGift:
            CameraToFullScreen();
            cso->EnterState<PersonalZoneGiftState>({PersonalZoneGiftStateMenu::Diy});
            TryToInsertVisitor(params);
            break;
        case PersonalZoneState::EditNode:
            EnterPreviewFullScreen();
            FastPersonalZone(cso).PersonalZonePreviewUIAbility()->OnOpenPageNote();
            TryToInsertVisitor(params);
            break;
        case PersonalZoneState::NodeList:
            EnterPreviewFullScreen();
            FastPersonalZone(cso).PersonalZonePreviewUIAbility()->OnOpenNoteList(
                params->noteId.value_or(""));
            break;
        case PersonalZoneState::Capture:
            // The avatar is added only on the way into the preview, so opening the capture page
            // from the preview does not create it a second time. InsertVisitorAvatar is called
            // directly, which makes cameraFovType irrelevant here.
            if (!cso->IsInState<PersonalZonePreviewState>()) {
                EnterPreviewFullScreen();
                InsertVisitorAvatar();
            }
            FastPersonalZone(cso).PersonalZoneSnapshotMomentUIAbility()->OpenUI();
            break;
        default: break;
    }
}

void PersonalZoneCheckStateAbility::TryToOpenGiftDetailPage(const std::string& giftId,
                                                            bool showBack, bool showBackToIM) {
    if (isOpenGiftDetail) return;
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const std::string owner = spaceId ? spaceId->SpaceId : std::string();
    // With no owner there is no room to search, so the gift counts as not in the room.
    const auto room = owner.empty() ? nullptr : cso->GetChildByKey<SpaceIdDataComponent>(owner);
    bool inRoom = false;
    if (const auto gift = room ? room->GetChildByKey<GiftIdComponent>(giftId) : nullptr) {
        // Climbs from the gift until it meets the room or runs out of parents. A gift on a table
        // in the room is found at the second step: table, then room.
        for (auto above = gift->Parent(); above && !inRoom; above = above->Parent()) {
            inRoom = above == room;
        }
    }
    // The flags depend on each other: a gift outside the room with showBack false gives showPut
    // and showThank true, while showBack true turns both off wherever the gift stands.
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kSpaceGiftDetailPage),
                            {{"previousPage", "PageMyLounge"},
                             {"giftId", giftId},
                             {"showPut", !inRoom && !showBack},
                             {"showBack", showBack},
                             {"from", showBackToIM ? 1 : 2},
                             {"showThank", !showBack},
                             {"userId", owner}}});
    isOpenGiftDetail = true;
}

}  // namespace diorama

/*
 * Answers service messages addressed to a zone by dispatching on the message name to the zone's
 * abilities, its states or the current module. The handler is a coroutine because a camera request
 * may have to wait, frame by frame, until the zone has left its loading states. Only the camera
 * and `switchState` branches fill in a result; the others act and finish. Parameters may come as
 * JSON or as text that holds JSON, so the branches that read them accept both forms.
 */
#include "features/zone/states/service_ability.h"

#include <string>

#include "base/routine.h"
#include "bridge/async_service.h"
#include "bridge/service_bus.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/gifts/gift_ui_ability.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/records.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/states/special_state_panel.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/document/space_evt.h"

namespace diorama {

Routine PersonalZoneServiceAbility::OnMessage(std::string msgType, Json msgParams,
                                              Ref<ServiceResult> result) {
    // Null or empty-string parameters end the call for any message, even one that uses no
    // parameters, such as `CheckSpaceLoadingCompleted`. A sender has to pass something.
    if (msgParams.is_null() || (msgParams.is_string() && msgParams.get<std::string>().empty())) {
        co_return;
    }
    // The local reference lives in the coroutine's frame, so the zone can still be asked whether
    // it was destroyed after frames of waiting.
    const Ref<CObject> zone = cso;
    if (msgType == "ChangePersonalSpaceCameraFov") {
        // Answered once the zone shows its first state, with that state's answer.
        while (!zone->Destroyed() &&
               (!zone->GetCurState() || zone->IsInState<PersonalZoneLoadZoneDataState>() ||
                zone->IsInState<PersonalZoneCreateSpaceState>())) {
            // The whole condition is tested again after each frame, so destruction of the zone
            // ends the wait as well.
            co_yield WaitForNextFrame{};
        }
        // A zone destroyed during the wait gives no answer: the result keeps the value it came
        // with.
        if (zone->Destroyed()) co_return;
        result->Value = ChangeCameraFov(zone->GetCurState());
    } else if (msgType == "switchState") {
        Ref<PersonalZoneModuleParams> params;
        try {
            // This parse throws on malformed text, and the catch below turns the failure into a
            // service error for the sender.
            params = FromJson<Ref<PersonalZoneModuleParams>>(
                msgParams.is_string() ? Json::parse(msgParams.get<std::string>()) : msgParams);
        } catch (const std::exception& error) {
            Log::Error("switchState 的参数无法解析: {}", error.what());
            throw ServiceException(ErrorCode::PaseError,
                                   fmt::format("switchState: {}", error.what()), "");
        }
        const auto shown = FastPersonalZone(zone).PersonalZoneModuleData()->Params();
        // True tells the sender to open a page, because the request names another user than the
        // zone shows or there is nothing to compare. For the same user the detail page opens here
        // and the answer is false.
        if (!params || !shown || params->UserId() != shown->UserId()) {
            result->Value = Json{{"openPage", true}};
            co_return;
        }
        FastPersonalZone(zone).PersonalZoneCheckStateAbility()->OpenSpaceDetailPage(params);
        result->Value = Json{{"openPage", false}};
    } else if (msgType == "onlineListDisplay") {
        zone->SendEvt(CSOSpaceEvt::OnlineListDisplay);
    } else if (msgType == "onlineListDisappear") {
        zone->SendEvt(CSOSpaceEvt::OnlineListDisappear);
    } else if (msgType == "onlineListChange") {
        // With exceptions switched off, malformed text parses to a discarded value. That is not an
        // object, so `OnlineListChange` ignores it.
        OnlineListChange(msgParams.is_string()
                             ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                             : msgParams);
    } else if (msgType == "giftSendMsgHid") {
        const Json payload = msgParams.is_string()
                                 ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                                 : msgParams;
        // A payload that is not an object becomes an empty model instead of ending the branch, so
        // the keyboard is still hidden, with empty text.
        const auto input =
            payload.is_object() ? FromJson<GiftInputMsgModel>(payload) : GiftInputMsgModel{};
        if (const auto gifts = FastPersonalZone(zone).PersonalZoneGiftUIAbility()) {
            gifts->HideInputKeyboard(input.Content.value_or(""));
        }
    } else if (msgType == SpaceConst::GiftTimeLineChange) {
        if (const auto timeline = FastPersonalZone(zone).PersonalZoneGiftTimeLineAbility()) {
            // The parameters are handed on as they came, whether text or JSON, without the parsing
            // that other branches do.
            timeline->GiftTimeLineChange(msgParams);
        }
    } else if (msgType == SpaceConst::GiftTimeLineGetMore) {
        if (const auto timeline = FastPersonalZone(zone).PersonalZoneGiftTimeLineAbility()) {
            timeline->GiftTimeLineGetMore(msgParams);
        }
    } else if (msgType == SpaceConst::GiftTimeLineDisappear) {
        if (const auto timeline = FastPersonalZone(zone).PersonalZoneGiftTimeLineAbility()) {
            timeline->GiftTimeLineDisappear();
        }
    } else if (msgType == "giftDiyImageSelect") {
        const Json payload = msgParams.is_string()
                                 ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                                 : msgParams;
        const auto editor = FastPersonalZone(zone).PersonalZoneDiyEditAbility();
        if (editor && payload.is_object()) {
            try {
                // A field of the wrong type can make the conversion throw. The error is logged and
                // goes no further, whereas `switchState` reports its own to the sender.
                editor->DidSelectImage(FromJson<DiyImageSelectModel>(payload));
            } catch (const JsonError& error) {
                Log::Error("giftDiyImageSelect 的参数无法解析: {}", error.what());
            }
        }
    } else if (msgType == "CheckSpaceLoadingCompleted") {
        CheckSpaceLoadingCompleted();
    }
}

// The answer tells whether the request was taken up. From the home state the preview is entered at
// once, without going through the zone's flags.
bool PersonalZoneServiceAbility::ChangeCameraFov(const TypeInfo* state) {
    if (state == &TypeOf<PersonalZoneHomeState>()) {
        cso->EnterState<PersonalZonePreviewState>();
        return true;
    }
    // Any state other than home and special answers false, so a zone already in preview stays as
    // it is.
    if (state != &TypeOf<PersonalZoneSpecialState>()) return false;
    const SpaceState spaceState = FastPersonalZone(cso).PersonalZoneStateData()->SpaceState;
    // A banned zone turns visitors away, while its owner may still go on to the panel.
    if (spaceState == SpaceState::Baned && !IsOwnZone(cso)) return false;
    if (const auto panel = MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()) {
        panel->ChangeCamera();
    }
    return true;
}

void PersonalZoneServiceAbility::OnlineListChange(const Json& params) {
    if (!params.is_object()) return;
    const auto online = FromJson<OnlineModel>(params);
    // A missing or empty user id is dropped before anything changes, so the steps below can
    // dereference the optional.
    if (!online.userid || online.userid->empty()) return;
    if (const auto moment = FastPersonalZone(cso).PersonalZoneSnapshotMomentUIAbility()) {
        // The target user is set before the avatar is created and before listeners hear of the
        // change.
        moment->TargetUserId = *online.userid;
    }
    FastPersonalZone(cso).PersonalZoneAvatarAbility()->CreateVisitorAvatarRandomPos(*online.userid);
    if (const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility()) {
        page->ClickLiveHistoryCardTrack(*online.userid);
    }
    cso->SendEvt(CSOSpaceEvt::ChangeOnlineUser, {*online.userid});
}

void PersonalZoneServiceAbility::CheckSpaceLoadingCompleted() const {
    if (cso->Destroyed()) return;
    // If the creation check fails, nothing is sent and no retry is set up here; the sender has to
    // ask again.
    if (!AllCreated<SpaceCreateCompleteFlagComponent>(
            *cso->GetCollection<SpaceCreateCompleteFlagComponent>())) {
        return;
    }
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        // The home panel's button sends this same message, so whoever listens may receive it more
        // than once.
        module->SendUIMessage("personalSpaceLoadingCompleted");
    }
}

}  // namespace diorama

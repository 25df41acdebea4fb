/*
 * Stands in for a zone with a card or a full-screen layout, chosen by the zone's space state and
 * by whether the viewer is its owner. OnOpen reads these facts once, OnViewStart draws them, and
 * later layout switches go through the panel's SetUIState, which records the mode before it tells
 * the view. The clear and appeal buttons start requests that resume later, so Clear looks at the
 * zone again and Appeal at the panel itself before going on.
 */
#include "features/zone/states/special_state_panel.h"

#include <string>

#include "base/task.h"
#include "bridge/engine_to_native.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/refresh_ability.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/states/state_steps.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/space_contexts.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/dialogs/confirm_panel.h"

namespace diorama {

namespace {

constexpr char kSpaceResetPath[] = "api/proxy/userspace/zone/space_reset";

constexpr char kAppealStatusPath[] = "api/proxy/user/user/report/getappealstatus";

constexpr int kSpaceAppealType = 7;

void SetActive(const Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

/// The card and full-screen groups of one case of the special state.
struct SpecialCase {
    Ref<engine::Node> top;
    Ref<engine::Node> middle;
};

// A state without a case of its own, Normal included, gets the failure groups, so there is a pair
// for whatever value comes in.
SpecialCase CaseOf(const PersonalZoneSpecialStatePanelRef& view, SpaceState state) {
    switch (state) {
        case SpaceState::AccountFreeze: return {view.TopFreezePanel, view.MiddleFreezePanel};
        case SpaceState::Baned: return {view.TopBanMasterPanel, view.MiddleBanMasterPanel};
        case SpaceState::Disband: return {view.TopDisbandPanel, view.MiddleDisbandPanel};
        case SpaceState::NotInitialized: return {view.TopNotInitPanel, view.MiddleNotInitPanel};
        default: return {view.TopFailPanel, view.MiddleFailPanel};
    }
}

}  // namespace

REGISTER_TYPE(PersonalZoneSpecialStatePanelView);

// The loading panel

void PersonalZoneSpecialStatePanelView::OnStart() {
    const auto panel = MyPanel();
    viewRef->ReturnBtn->onClick += {panel, &PersonalZoneSpecialStatePanel::OnReturn};
    viewRef->FullScreenBtn->onClick += {panel, &PersonalZoneSpecialStatePanel::OnFullScreen};
    viewRef->MiddleClearEnterButton->onClick +=
        {panel, &PersonalZoneSpecialStatePanel::OnClearEnter};
    viewRef->MiddleAppealButton->onClick += {panel, &PersonalZoneSpecialStatePanel::OnAppeal};
    viewRef->SpaceFailedRetryBtn->onClick += {panel, &PersonalZoneSpecialStatePanel::OnRetry};
}

// Switches only the groups of `state` and leaves those of other states as they are. The panel
// assigns its state in OnOpen alone, so a switch between card and full screen passes the same
// state again.
void PersonalZoneSpecialStatePanelView::SetUIState(bool full, SpaceState state, bool isGuest) {
    const auto& view = *viewRef;
    SetActive(view.ReturnBtn, full);
    SetActive(view.Top, !full);
    SetActive(view.Middle, full);
    // Set on each call, so that only the disbanded case below turns the button off.
    view.FullScreenBtn->interactable = true;
    const SpecialCase shown = CaseOf(view, state);
    // The two groups get opposite values: with `full` true the card group is hidden and the
    // full-screen one shown.
    SetActive(shown.top, !full);
    SetActive(shown.middle, full);
    switch (state) {
        // Only the owner may appeal or clear. The buttons of both layouts are set, whichever of
        // them is showing.
        case SpaceState::Baned:
            SetActive(view.TopAppealButton, !isGuest);
            SetActive(view.MiddleAppealButton, !isGuest);
            SetActive(view.TopClearEnterButton, !isGuest);
            SetActive(view.MiddleClearEnterButton, !isGuest);
            break;
        case SpaceState::Disband: view.FullScreenBtn->interactable = false; break;
        case SpaceState::NotInitialized: {
            const char* text = isGuest ? "TA还没有创建空间" : "还没有创建空间";
            view.TopNotInitText->SetText(text);
            view.MiddleNotInitText->SetText(text);
            break;
        }
        default: break;
    }
}

void PersonalZoneSpecialStatePanel::OnOpen(const Args& args) {
    const auto zone = args.Get<Ref<CObject>>(0);
    zoneCso_ = zone;
    data_ = FastPersonalZone(zone).PersonalZoneModuleData()->Params();
    ownerId_ = args.GetOr<std::string>(1);
    // This is the layout the panel was opened in and does not change afterwards; isFullScreenMode_
    // follows the current one. OnReturn needs both.
    isFullScreen_ = data_ && data_->cameraFovType == 1;
    isGuest_ = !DataCenter::Instance()->IsMe(ownerId_);
    state_ = FastPersonalZone(zone).PersonalZoneStateData()->SpaceState;
}

void PersonalZoneSpecialStatePanel::OnViewStart() {
    SetUIState(isFullScreen_);
}

void PersonalZoneSpecialStatePanel::SetUIState(bool full) {
    isFullScreenMode_ = full;
    CallMyView([&](const auto& view) { view->SetUIState(full, state_, isGuest_); });
    // For the owner of a banned room this goes out on each layout change, not just on the first
    // drawing.
    if (state_ == SpaceState::Baned && !isGuest_) SendUIMessage("personalSpaceLoadingCompleted");
}

void PersonalZoneSpecialStatePanel::ChangeCamera() {
    SetUIState(true);
}

bool PersonalZoneSpecialStatePanel::OnEscape() {
    OnReturn();
    return true;
}

void PersonalZoneSpecialStatePanel::OnReturn() {
    // Only a panel opened as a card and now in full screen (isFullScreen_ false, isFullScreenMode_
    // true) passes this test and shrinks back. The other three combinations leave the module.
    if (isFullScreen_ || !isFullScreenMode_) {
        ModuleMgr::PopModule();
        return;
    }
    // A card that was switched to full screen here goes back to being a card.
    SetUIState(false);
    SendUIMessage("ChangePersonalSpaceCameraFov", Json{{"cameraFovType", 0}});
}

void PersonalZoneSpecialStatePanel::OnFullScreen() {
    if (isGuest_) return;
    SetUIState(true);
    // Asks for camera type 1, which OnReturn takes back with type 0 when the card returns.
    SendUIMessage("ChangePersonalSpaceCameraFov", Json{{"cameraFovType", 1}});
}

void PersonalZoneSpecialStatePanel::OnClearEnter() {
    // Nothing is cleared yet: the reset request is sent from ConfirmClear, and the second action
    // does nothing.
    MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {std::string(
             "空间存在违规，需要清除所\n有空间装扮才能进入，所有\n收起道具会回到装修面板中"),
         Action<>(this, &PersonalZoneSpecialStatePanel::ConfirmClear), Action<>([] {})});
}

void PersonalZoneSpecialStatePanel::ConfirmClear() {
    Clear();
}

Task<> PersonalZoneSpecialStatePanel::Clear() {
    // The id given on opening serves when the zone had no parameters.
    const std::string owner = data_ ? data_->UserId() : ownerId_;
    const auto reply =
        co_await HttpRequest::HttpPostRequest(kSpaceResetPath, {{"space_id", owner}});
    // The zone is held weakly and locked only after the wait, since it may have been destroyed
    // while the request was under way.
    const Ref<CObject> zone = zoneCso_.Lock();
    // A refused reset leaves the panel as it is, to be confirmed again.
    if (!reply->IsValid() || !zone || zone->Destroyed()) co_return;
    // A zone without a space id context goes through the loading state; one that has it is rebuilt
    // with the parameters captured in OnOpen.
    if (!zone->GetContext<SpaceIdContext>()) {
        zone->EnterState<PersonalZoneLoadZoneDataState>();
    } else {
        New<PersonalZoneBuilder>()->OnRefresh(zone, {data_});
    }
}

void PersonalZoneSpecialStatePanel::OnAppeal() {
    Appeal();
}

Task<> PersonalZoneSpecialStatePanel::Appeal() {
    const auto reply = co_await HttpRequest::HttpGetRequest(
        kAppealStatusPath, {{"object_id", ownerId_}, {"appeal_type", kSpaceAppealType}});
    // The panel may have been closed during the request; then neither the toast nor the page
    // should appear.
    if (IsClosed()) co_return;
    const auto status = reply->TryResultAs<Json>();
    // Only a JSON object whose `appeal_status` is 1 stops here. A missing field reads as 0, and a
    // reply that gives no object also goes on to the appeal page.
    if (status && status->is_object() && status->value("appeal_status", 0) == 1) {
        if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast("申诉正在审核中");
        co_return;
    }
    OpenAppealPage();
}

void PersonalZoneSpecialStatePanel::OpenAppealPage() const {
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{
            "appeal_page",
            {{"appeal_type", kSpaceAppealType}, {"objectId", ownerId_}, {"object_type", 2}}});
}

void PersonalZoneSpecialStatePanel::OnRetry() {
    const Ref<CObject> zone = zoneCso_.Lock();
    // The panel can outlive the zone it was opened for, so a retry after that does nothing.
    if (!zone || zone->Destroyed()) return;
    if (const auto refresh = FastPersonalZone(zone).PersonalZoneRefreshAbility()) {
        refresh->OnRefresh(zone, data_);
    }
}

}  // namespace diorama

/*
 * Runs the buttons and badges of the visit page laid over a full-screen zone, and the lone return
 * button of the review. The view turns clicks into calls on its panel, first updating widgets
 * itself where that is needed, and the panel passes most of them to the zone's page ability.
 * Results travel the other way, from callbacks and zone events through `CallMyView` to the view's
 * setters. The panel holds the zone weakly and looks the page up again for each action, so a click
 * on a dying zone reaches no page. `IsGuest` is settled at opening and decides whether the online
 * list, the zone events and the red dots take part at all.
 */
#include "features/zone/visit/visit_page_panels.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tween/tween.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/visit/visit_page.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (!widget) return;
    // A node is switched directly and other widgets through the node they sit on. The choice is
    // made at compile time, so a type needs only the call its own branch makes.
    if constexpr (std::is_same_v<Widget, engine::Node>) {
        widget->SetActive(active);
    } else {
        widget->GetNode()->SetActive(active);
    }
}

}  // namespace

REGISTER_TYPE(PersonalZonePreviewStatePanelView);
REGISTER_TYPE(PersonalZoneReviewModelStatePanelView);

// The visit page's view

void PersonalZonePreviewStatePanelView::OnStart() {
    const auto panel = MyPanel();
    const bool guest = IsGuest();
    SetActive(viewRef->Bottom, guest);
    SetActive(viewRef->DecorationBtn, !guest);
    SetActive(viewRef->ExpandBtn, !guest);
    SetActive(viewRef->GuestShareBtn, guest);

    using View = PersonalZonePreviewStatePanelView;
    using Panel = PersonalZonePreviewStatePanel;
    // Both share buttons go to the view's handler, not straight to the panel, because the view has
    // to lock the pair while a share is pending.
    viewRef->ShareBtn->onClick += {this, &View::onShareBtnClick};
    viewRef->GuestShareBtn->onClick += {this, &View::onShareBtnClick};
    viewRef->ReturnBtn->onClick += {panel, &Panel::OnClickReturn};
    viewRef->DecorationBtn->onClick += {panel, &Panel::OnClickDecoration};
    viewRef->EdtiTip->onClick += {panel, &Panel::OnClickDecoration};
    viewRef->CaptureBtn->onClick += {panel, &Panel::OnClickCapture};
    viewRef->SelfCaptureBtn->onClick += {panel, &Panel::OnClickCapture};
    viewRef->NoteBtn->onClick += {this, &View::onNoteBtnClick};
    viewRef->NoteTip->onClick += {this, &View::onNoteBtnClick};
    viewRef->GiftBtn->onClick += {panel, &Panel::OnClickGift};
    viewRef->ImBtn->onClick += {panel, &Panel::OnClickIm};
    viewRef->ExpandBtn->onClick += {this, &View::onExpandBtnClick};
    viewRef->UnExpandBtn->onClick += {this, &View::onUnExpandBtnClick};
    viewRef->ShowNoteBtn->onClick += {panel, &Panel::OnClickShowNoteList};
    viewRef->VisitorListBtn->onClick += {this, &View::onShowVisitorListClick};
    viewRef->EffectGiftTimelineBtn->onClick += {panel, &Panel::OnClickShowEffectGiftTimeline};
    viewRef->NoteLockBtn->onClick += {this, &View::onNoteLockBtnClick};
    viewRef->IntimacyObj->onClick += {this, &View::onIntimacyClick};
    viewRef->HideOnlineListButton->onClick += {this, &View::OnHideOnlineList};
}

bool PersonalZonePreviewStatePanelView::IsGuest() const {
    const auto panel = MyPanel();
    // Without a panel the answer is guest, which keeps the owner's controls hidden.
    return !panel || panel->IsGuest;
}

void PersonalZonePreviewStatePanelView::SetShareInteractable(bool interactable) {
    viewRef->ShareBtn->interactable = interactable;
    viewRef->GuestShareBtn->interactable = interactable;
}

void PersonalZonePreviewStatePanelView::onShareBtnClick() {
    const auto panel = MyPanel();
    // Testing one button is enough even when the guest's was clicked, since `SetShareInteractable`
    // always writes both.
    if (!panel || !viewRef->ShareBtn->interactable) return;
    // Must come before the call: without a page `OnClickShare` answers false at once, and
    // switching the buttons off after that answer would leave them off.
    SetShareInteractable(false);
    // The result is ignored, so a failed share frees the buttons just as a successful one does.
    // The view is held weakly because the answer may come after it is gone.
    panel->OnClickShare([view = Weak(this)](bool) {
        if (const auto self = view.Lock()) self->SetShareInteractable(true);
    });
}

void PersonalZonePreviewStatePanelView::onNoteBtnClick() {
    // The tip is dismissed before the panel is asked, so it goes away even when a muzzled user's
    // click ends there.
    SetActive(viewRef->NoteTip, false);
    engine::Tween::KillId(kNoteTipTween);
    if (const auto panel = MyPanel()) panel->OnClickNote();
}

void PersonalZonePreviewStatePanelView::onExpandBtnClick() {
    SetActive(viewRef->ExpandBtn, false);
    SetActive(viewRef->ExpandMenu, true);
}

void PersonalZonePreviewStatePanelView::onUnExpandBtnClick() {
    SetActive(viewRef->ExpandBtn, true);
    SetActive(viewRef->ExpandMenu, false);
}

void PersonalZonePreviewStatePanelView::onShowVisitorListClick() {
    // The dot goes out at the click itself, whether or not a page is there to open the list.
    SetActive(viewRef->VisitorRedDot, false);
    if (const auto panel = MyPanel()) panel->OnClickShowVisitorList();
}

void PersonalZonePreviewStatePanelView::OnHideOnlineList() {
    // The two buttons vanish right away, without waiting for the zone's `OnlineListDisappear`
    // event.
    SetCaptureBtnVisible(false);
    if (const auto panel = MyPanel()) panel->OnClickHideOnlineList();
}

void PersonalZonePreviewStatePanelView::SetCaptureBtnVisible(bool visible) {
    SetActive(viewRef->SelfCaptureBtn, visible);
    SetActive(viewRef->HideOnlineListButton, visible);
}

void PersonalZonePreviewStatePanelView::SetEffectGiftBtnVisible(bool visible) {
    SetActive(viewRef->EffectGiftTimelineBtn, visible);
}

void PersonalZonePreviewStatePanelView::SetEffectGiftText(int num) {
    if (const auto rect = viewRef->EffectGiftTimelineBtn->GetComponent<engine::RectTransform>()) {
        engine::RebuildLayout(*rect);
    }
    // The count is put in front of fixed text: 3 gives "3个新礼物未签收", three new gifts not yet
    // accepted.
    viewRef->GiftUnpackNumTxt->SetText(std::to_string(num) + "个新礼物未签收");
}

void PersonalZonePreviewStatePanelView::ShowEditTip(bool visible) {
    SetActive(viewRef->EdtiTip, visible);
    const auto rect = viewRef->EdtiTip->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The bobbing never ends by itself, so it is stopped by id both when the tip hides and before
    // a new start. Otherwise two showings in a row would leave two tweens moving the same
    // position.
    engine::Tween::KillId(kEditTipTween);
    if (!visible) return;
    // The target is taken from where the tip stands now: at y 100 it bobs between 100 and 115.
    engine::TweenAnchoredPosition(rect, engine::kVertical, rect->AnchoredPosition().y + 15, 1.2f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetId(kEditTipTween);
}

void PersonalZonePreviewStatePanelView::ShowVisitorRedDot(bool hasRedDot) {
    SetActive(viewRef->VisitorRedDot, hasRedDot);
}

void PersonalZonePreviewStatePanelView::ShowNoteRedDot(bool hasRedDot) {
    SetActive(viewRef->NoteRedDot, hasRedDot);
}

void PersonalZonePreviewStatePanelView::SetSpaceName(const std::string& name) {
    viewRef->SelfRoomName->SetText(name);
}

void PersonalZonePreviewStatePanelView::SetSpaceNameColor(const Color& color) {
    viewRef->SelfRoomName->SetColor(color);
}

// The visit page

void PersonalZonePreviewStatePanel::OnOpen(const Args& args) {
    const Ref<CObject> zone = args.GetOr<Ref<CObject>>(0);
    // Stored before anything else, because `Page()` and `ListenZone()` below both reach the zone
    // through this reference.
    zoneCso_ = zone;
    const auto spaceId = zone ? zone->GetContext<SpaceIdContext>() : nullptr;
    // A missing zone or space id also counts as a guest, so only a confirmed owner goes on to the
    // online list and the zone's events.
    IsGuest = !spaceId || !DataCenter::Instance()->IsMe(spaceId->SpaceId);
    if (IsGuest) return;
    if (const auto page = Page()) page->TryToShowOnlineUserList();
    ListenZone(true);
}

void PersonalZonePreviewStatePanel::OnClose() {
    // Undoes what `OnOpen` did for an owner, so `IsGuest` must not change in between. `Page()` is
    // null once the zone is being destroyed, but `ListenZone` needs only the object, so the
    // listeners still come off then.
    if (!IsGuest) {
        if (const auto page = Page()) page->TryToHideOnlineUserList();
        ListenZone(false);
    }
    if (const auto page = Page()) page->ClearUI();
}

void PersonalZonePreviewStatePanel::ListenZone(bool listen) {
    const Ref<CObject> zone = Zone();
    if (!zone) return;
    using Panel = PersonalZonePreviewStatePanel;
    // One table serves both directions, so an event added here is also removed at close.
    const std::pair<int, EvtListener> listeners[] = {
        {CSOSpaceEvt::OnlineListDisplay, {this, &Panel::OnShowOnlineList}},
        {CSOSpaceEvt::OnlineListDisappear, {this, &Panel::OnHideOnlineList}},
        {CSOSpaceEvt::EditTipVisible, {this, &Panel::OnShowEditTip}},
        {CSOSpaceEvt::ChangeOnlineUser, {this, &Panel::OnChangeUser}},
    };
    for (const auto& [evt, listener] : listeners) {
        if (listen) {
            zone->AddEvtListener(evt, listener);
        } else {
            zone->RemoveEvtListener(evt, listener);
        }
    }
}

void PersonalZonePreviewStatePanel::OnViewStart() {
    const Ref<CObject> zone = Zone();
    if (!zone) return;
    // The badge and name answers below may arrive after the panel is gone, so they hold it weakly.
    const Weak<PersonalZonePreviewStatePanel> self(this);
    if (!IsGuest) {
        if (const auto badges = MyApp::RedDotAbility()) {
            badges->GetZoneVisitorRedDot(Action<bool>([self](bool lit) {
                if (const auto panel = self.Lock()) {
                    panel->CallMyView([lit](const auto& view) { view->ShowVisitorRedDot(lit); });
                }
            }));
            badges->GetZoneNoteRedDot(Action<bool>([self](bool lit) {
                if (const auto panel = self.Lock()) {
                    panel->CallMyView([lit](const auto& view) { view->ShowNoteRedDot(lit); });
                }
            }));
        }
        // A page opened again, as after decorating, shows the effect gifts that are still unread.
        const auto timeline = FastPersonalZone(zone).PersonalZoneGiftTimeLineData();
        if (timeline && timeline->unreadNum > 0) SetEffectGiftBtn(timeline->unreadNum);
    }
    const auto facade = zone->GetAbility<PersonalZoneFacadeAbility>();
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    if (!facade || !spaceId) return;
    facade->GetSpaceName(spaceId->SpaceId, [self](std::string name) {
        const auto panel = self.Lock();
        const Ref<CObject> owner = panel ? panel->Zone() : nullptr;
        // Checked again because the name may come late. A null panel gives a null `owner`, so the
        // first test also covers the `panel->IsClosed()` call.
        if (!owner || owner->Destroying() || panel->IsClosed()) return;
        const auto background = owner->GetAbility<SpaceBackgroundAbilityComponent>();
        panel->CallMyView([&](const auto& view) {
            view->SetSpaceName(name);
            // Without a background ability the name keeps the colour it had.
            if (background) view->SetSpaceNameColor(background->GetTheme().fontColor);
        });
    });
}

bool PersonalZonePreviewStatePanel::OnEscape() {
    // Escape takes the return button's path, and true is reported even when there was no page to
    // close.
    OnClickReturn();
    return true;
}

Ref<PersonalZonePreviewUIAbility> PersonalZonePreviewStatePanel::Page() const {
    const Ref<CObject> zone = Zone();
    // Callers must expect null: the page is withheld as soon as destruction of the zone begins,
    // not only once the object is gone.
    return zone && !zone->Destroying() ? FastPersonalZone(zone).PersonalZonePreviewUIAbility()
                                       : nullptr;
}

bool PersonalZonePreviewStatePanel::HasVisitors() const {
    const Ref<CObject> zone = Zone();
    if (!zone) return false;
    int count = 0;
    for (const auto& avatar : zone->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        // Destroyed avatars can still be listed and are skipped. Three entries with two destroyed
        // count as 1, so there are no visitors; two live ones are enough.
        if (!avatar->Destroyed()) ++count;
    }
    return count > 1;
}

void PersonalZonePreviewStatePanel::OnClickReturn() {
    if (const auto page = Page()) page->OnCloseUI();
}

void PersonalZonePreviewStatePanel::OnClickDecoration() {
    if (const auto page = Page()) page->OnDecorationUI();
}

void PersonalZonePreviewStatePanel::OnClickGift() {
    const auto page = Page();
    if (!page) return;
    // `Zone()` is used unchecked because a non-null page has just shown that the zone is there.
    // Gift mode is requested through this flag on the zone's data, not by a call to the page.
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterGiftState = true;
    page->ClickGiftCardTrack();
}

void PersonalZonePreviewStatePanel::OnClickNote() {
    // A muzzled user stops here, before the page is asked. With no toast ability the check is
    // skipped and the note page opens.
    if (const auto toast = MyApp::ToastAbility(); toast && toast->CheckMuzzledWithToast()) return;
    if (const auto page = Page()) page->OnOpenPageNote();
}

void PersonalZonePreviewStatePanel::OnClickCapture() {
    if (const auto page = Page()) page->OnCapture();
}

void PersonalZonePreviewStatePanel::OnClickIm() {
    if (const auto page = Page()) page->OnOpenPageIm();
}

void PersonalZonePreviewStatePanel::OnClickShowNoteList() {
    const auto page = Page();
    if (!page) return;
    page->ClickPostNoteCardTrack("1");
    page->OnOpenNoteList("");
}

void PersonalZonePreviewStatePanel::OnClickShowVisitorList() {
    const auto page = Page();
    if (!page) return;
    page->OnOpenVisitorList();
    if (const auto badges = MyApp::RedDotAbility()) {
        // Asked only for analytics, after the list has been opened, so the list does not wait for
        // the badge. A lit dot is tracked as "1", an unlit one as "0".
        badges->GetZoneVisitorRedDot(Action<bool>([page = Weak(page)](bool lit) {
            if (const auto visit = page.Lock()) visit->ClickVisitHistoryCardTrack(lit ? "1" : "0");
        }));
    }
}

void PersonalZonePreviewStatePanel::OnClickShare(std::function<void(bool)> callBack) {
    if (const auto page = Page()) {
        page->OnShare(std::move(callBack));
    } else if (callBack) {
        // The view keeps its share buttons off until it is answered, so a missing page has to
        // answer too.
        callBack(false);
    }
}

void PersonalZonePreviewStatePanel::OnClickShowEffectGiftTimeline() {
    const auto page = Page();
    if (!page) return;
    // The button is hidden from the callback, not at the click, so it stays in place if the
    // timeline never answers.
    page->OnShowTimeline([self = Weak(this)] {
        if (const auto panel = self.Lock()) {
            panel->CallMyView([](const auto& view) { view->SetEffectGiftBtnVisible(false); });
        }
    });
}

void PersonalZonePreviewStatePanel::OnClickHideOnlineList() {
    // Folding is asked of the current module, not of the zone's page, so it needs no living zone.
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage("onlineListFold");
    }
}

void PersonalZonePreviewStatePanel::SetEffectGiftBtn(int num) {
    CallMyView([num](const auto& view) {
        view->SetEffectGiftBtnVisible(num >= 1);
        // Below 1 the text is left as it was: 0 only hides the button, while 3 shows it and writes
        // the count.
        if (num >= 1) view->SetEffectGiftText(num);
    });
}

void PersonalZonePreviewStatePanel::SetPanelVisible(bool visible) {
    if (visible) {
        ShowView();
        if (!IsGuest) {
            // Hiding the view below also tells the module to hide the online list, so an owner has
            // to request it anew here.
            if (const auto page = Page()) page->TryToShowOnlineUserList();
        }
    } else {
        HideView();
        if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
            module->SendUIMessage("onlineListHid");
        }
    }
    // The flag is the reverse of the argument: `SetPanelVisible(false)` sets it to true.
    IsNoteListVisible = !visible;
}

void PersonalZonePreviewStatePanel::OnShowOnlineList(int, const Args&) {
    const bool visitors = HasVisitors();
    CallMyView([visitors](const auto& view) {
        // The gift button always makes way for the online list, but the capture pair appears only
        // if there is somebody besides one avatar. Without visitors its state is left alone.
        if (visitors) view->SetCaptureBtnVisible(true);
        view->SetEffectGiftBtnVisible(false);
    });
}

void PersonalZonePreviewStatePanel::OnChangeUser(int, const Args&) {
    // This handler only ever shows the pair. When the last visitor leaves, hiding is left to the
    // fold button or the `OnlineListDisappear` event.
    if (!HasVisitors()) return;
    CallMyView([](const auto& view) { view->SetCaptureBtnVisible(true); });
}

void PersonalZonePreviewStatePanel::OnHideOnlineList(int, const Args&) {
    const auto zone = Zone();
    const auto timeline = zone && !zone->Destroyed()
                              ? FastPersonalZone(zone).PersonalZoneGiftTimeLineData()
                              : nullptr;
    // The count is read when the list goes away, so the gift button does not return if the gifts
    // were read meanwhile.
    const bool unread = timeline && timeline->unreadNum > 0;
    CallMyView([unread](const auto& view) {
        view->SetCaptureBtnVisible(false);
        if (unread) view->SetEffectGiftBtnVisible(true);
    });
}

void PersonalZonePreviewStatePanel::OnShowEditTip(int, const Args& args) {
    // An event without an argument hides the tip.
    const bool visible = args.GetOr<bool>(0, false);
    CallMyView([visible](const auto& view) { view->ShowEditTip(visible); });
}

// The review's panel

void PersonalZoneReviewModelStatePanelView::OnStart() {
    viewRef->ReturnBtn->onClick += {MyPanel(), &PersonalZoneReviewModelStatePanel::OnClickReturn};
}

void PersonalZoneReviewModelStatePanel::OnClickReturn() {
    // The review asks no page ability and has no click gate; it simply takes the current module
    // off.
    ModuleMgr::PopModule();
}

bool PersonalZoneReviewModelStatePanel::OnEscape() {
    OnClickReturn();
    return true;
}

}  // namespace diorama

/*
 * Runs the gift shop sheet: it opens on a zone, keeps the wallet and the chosen card, previews a
 * gift and sends it. A tap on a card passes a version check, then either becomes the choice or
 * starts the DIY editor, which reports back through SetCurrentSelectId. OnClickSend checks wallet,
 * mute and balance, locks the buttons through isCanClick_, and goes by way of SendAfterDiyResult
 * to OnSent, which unlocks them and closes the sheet on success. Zone and room are held weakly, so
 * code that runs after a wait looks them up again.
 */
#include "features/zone/gifts/gift_state_panel.h"

#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_state_panel_view.h"
#include "features/zone/gifts/gift_ui_ability.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/records.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/zone_module.h"
#include "services/cards/space_cards.h"
#include "services/menus/menu_tree_node.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/furniture_helper.h"

namespace diorama {
namespace {

// The view passes these same two strings to SwitchTab, and ClickShop compares against them, so
// they have to change together.
constexpr char kEffectTab[] = "fx";
constexpr char kDiyTab[] = "diy";

const char* TabOf(const BaseUIItemInfo& card) {
    return card.cardType == UICardOrItemType::EffectGiftSku ? kEffectTab : kDiyTab;
}

}  // namespace

REGISTER_TYPE(PersonalZoneGiftStatePanel);

std::int64_t PersonalZoneGiftStatePanel::RoundedCoins(std::int64_t units) {
    // The coin check has always counted in single precision; 4.5 coins are 4, 5.5 are 6.
    const float coins = static_cast<float>(units) * 0.0001f;
    // Used for the balance check, where price and balance both go through it. 55,000 units become
    // 5.5 and then 6, while the text on a card comes from PriceText and shows 5.5.
    return RoundHalfToEven<std::int64_t>(coins);
}

// Nothing means that the card has no price, while 0 is a price, which the cell shows as "0" with
// the coin name. Coins win when they are not 0, so coins 0 with points 55,000 give 55,000.
std::optional<std::int64_t> PersonalZoneGiftStatePanel::PriceOf(const BaseUIItemInfo& card) {
    const auto price = card.TryGetPrice();
    if (!price) return std::nullopt;
    // A gift card's price is that of its gift item, which counts among the points.
    return price->coins != 0 ? price->coins : price->points;
}

// Opening and closing

void PersonalZoneGiftStatePanel::OnOpen(const Args& args) {
    const auto zone = args.GetOr<Ref<CObject>>(0);
    zoneCso_ = zone;
    // An argument of another type is passed over, and the sheet keeps the effect menu as its
    // default.
    if (args.size() > 1 && args[1].Is<PersonalZoneGiftStateMenu>()) {
        defaultMenu_ = args[1].Get<PersonalZoneGiftStateMenu>();
    }
    // Without a space id SpaceId stays empty and Space() gives null; OnClickRotate then cannot
    // turn a prop that has a space placement.
    if (const auto spaceId = zone ? zone->GetContext<SpaceIdContext>() : nullptr) {
        SpaceId = spaceId->SpaceId;
        spaceCso_ = zone->GetChildByKey<SpaceIdDataComponent>(SpaceId);
    }
    // Added whether or not there is a zone, which is why OnClose removes it before its own zone
    // check.
    NativeManager::AddNativeEvent(
        HostEvent::kChargeSuccessNotification,
        {this, &PersonalZoneGiftStatePanel::RefreshWalletInfoNotification});
    if (zone) {
        zone->AddEvtListener(CSOSpaceEvt::HideGiftKeyboard,
                             {this, &PersonalZoneGiftStatePanel::OnHideKeyboard});
    }
}

void PersonalZoneGiftStatePanel::OnViewStart() {
    RefreshMenu();
    RefreshWalletInfo(true);
    ExposePage();
    CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) {
        downArea = view->viewRef->DownArea;
    });
}

void PersonalZoneGiftStatePanel::OnClose() {
    PageTime();
    NativeManager::RemoveNativeEvent(
        HostEvent::kChargeSuccessNotification,
        {this, &PersonalZoneGiftStatePanel::RefreshWalletInfoNotification});
    const auto zone = Zone();
    if (!zone) return;
    zone->RemoveEvtListener(CSOSpaceEvt::HideGiftKeyboard,
                            {this, &PersonalZoneGiftStatePanel::OnHideKeyboard});
    if (const auto indicate = zone->GetAbility<PersonalZoneIndicateUIAbility>()) {
        indicate->CloseIndicateUI();
    }
    if (const auto gifts = zone->GetAbility<PersonalZoneGiftAbility>()) gifts->ClearPreview();
}

// Goes through OnClickReturn and so obeys the send lock, yet returns true even when nothing was
// done.
bool PersonalZoneGiftStatePanel::OnEscape() {
    OnClickReturn();
    return true;
}

// The buttons

void PersonalZoneGiftStatePanel::OnClickReturn() {
    if (!isCanClick_) return;
    if (const auto zone = Zone(); zone && !zone->Destroyed()) {
        // The sheet does not close itself here; what return does is left to the zone's gift UI
        // ability.
        if (const auto gifts = FastPersonalZone(zone).PersonalZoneGiftUIAbility())
            gifts->OnClickReturn();
    }
}

void PersonalZoneGiftStatePanel::OnClickPay() {
    if (!isCanClick_) return;
    MyApp::RechargeAbility()->OpenRechargePage();
    ClickShop();
}

// Hands over the words shown so far as a UI message; the words to show afterwards arrive
// separately, in OnHideKeyboard.
void PersonalZoneGiftStatePanel::OnClickInput(std::string text) {
    if (!isCanClick_) return;
    if (const auto module = ZoneModule()) {
        module->SendUIMessage("giftSendMsgShow", Json{{"content", std::move(text)}});
    }
}

// Settles which words to show after typing. Blank input counts as none: with a card it falls back
// to the card's official words, without one to the default words. If the card has no official
// words either, nothing is reported and the view keeps its text.
void PersonalZoneGiftStatePanel::OnHideKeyboard(int /*evtId*/, const Args& args) {
    std::string text;
    if (!args.empty() && args[0].Is<std::string>()) {
        text = std::string(TrimUnicodeBlanks(args[0].Get<std::string>()));
    }
    std::optional<std::string> shown = text;
    if (text.empty()) {
        const std::string official = currentSelectUIItemInfo_
                                         ? currentSelectUIItemInfo_->GetOfficialGiveWords()
                                         : kDefaultWords;
        shown = official.empty() ? std::nullopt : std::optional(official);
    }
    // The report needs a card, so words typed before one is chosen are shown but not reported.
    if (shown && currentSelectUIItemInfo_) InputText(*shown);
    if (!shown) return;
    CallMyView(
        [&](const Ref<PersonalZoneGiftStatePanelView>& view) { view->UpdateGiftMessage(*shown); });
}

Task<> PersonalZoneGiftStatePanel::OnClickItem(Ref<MenuTreeNode> node) {
    if (!isCanClick_) co_return;
    const auto card = node ? node->ValueAs<AssetUIItemInfo>() : nullptr;
    if (!card) co_return;
    const std::string assetId = card->GetFirstAssetId();
    const bool current =
        co_await PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(assetId);
    // The sheet or the zone may be gone by the end of the version check, so both are looked at
    // again before anything changes.
    const auto zone = Zone();
    if (!current || !zone || zone->Destroyed() || PanelStatus() == CSOPanelStatus::Close) {
        co_return;
    }
    const auto gifts = FastPersonalZone(zone).PersonalZoneGiftAbility();
    if (card->cardType == UICardOrItemType::EffectGiftSku) {
        currentSelectUIItemInfo_ = card;
        CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) {
            view->UpdateGiftMessage(card->GetOfficialGiveWords());
        });
        if (gifts) {
            // Cleared before the new preview starts; in the other order the call would take away
            // the gift just put up.
            gifts->ClearPreview();
            gifts->EffectGiftPreview(assetId);
        }
        CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) {
            view->currentSelectId = assetId;
            view->RefreshAssetList();
        });
    } else if (card->cardType == UICardOrItemType::DiyGiftSku) {
        // The card is chosen once the editor comes back with a prop, through SetCurrentSelectId.
        if (const auto editor = zone->GetAbility<PersonalZoneDiyEditAbility>()) {
            editor->StartEditProp(card);
        }
    }
    CallMyView([](const Ref<PersonalZoneGiftStatePanelView>& view) { view->RefreshBtn(); });
    ClickItem(*card);
}

// Null takes the choice away. The view's id is set before itemInfo is moved from, and RefreshBtn
// comes last because it reads the card back from the panel.
void PersonalZoneGiftStatePanel::SetCurrentSelectId(Ref<AssetUIItemInfo> itemInfo) {
    CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) {
        view->currentSelectId =
            itemInfo ? std::optional(itemInfo->GetFirstAssetId()) : std::nullopt;
        view->RefreshAssetList();
    });
    currentSelectUIItemInfo_ = std::move(itemInfo);
    CallMyView([](const Ref<PersonalZoneGiftStatePanelView>& view) { view->RefreshBtn(); });
}

// Sending

void PersonalZoneGiftStatePanel::OnClickSend(std::string msg) {
    // The checks run in a fixed order: send lock, frozen wallet, mute or a wallet not yet known,
    // chosen card, balance. Each stops the send before the lock is taken, so none of them has to
    // undo it.
    if (!isCanClick_) return;
    const auto zone = Zone();
    const auto gifts =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).PersonalZoneGiftUIAbility() : nullptr;
    if (!gifts) return;
    if (walletModel_ && walletModel_->IsFrozen) {
        gifts->ShowFrozenToast();
        return;
    }
    if (MyApp::ToastAbility()->CheckMuzzledWithToast() || !walletModel_) return;
    const Ref<AssetUIItemInfo> card = currentSelectUIItemInfo_;
    if (!card) return;
    if (const auto price = PriceOf(*card)) {
        // A price of 55,000 counts as 6 coins and a balance of 45,000 as 4, so the dialog asks for
        // 2. A card without a price skips this check.
        const std::int64_t lack = RoundedCoins(*price) - RoundedCoins(walletModel_->AccountBalance);
        if (lack > 0) {
            MyApp::RechargeAbility()->ShowPursePromptDialog(lack);
            return;
        }
    }
    // From here each path has to end in OnSent, the one place that sets isCanClick_ back and hides
    // the loading mark.
    isCanClick_ = false;
    MyApp::ToastAbility()->ShowLoading();
    // The callback keeps the card that was chosen at the tap and its own copy of the words; the
    // weak reference lets the panel go away before the editor answers.
    std::function<void(PropDiyResultModel)> then = [self = Weak<PersonalZoneGiftStatePanel>(this),
                                                    card, msg](PropDiyResultModel result) {
        if (const auto panel = self.Lock()) panel->SendAfterDiyResult(card, msg, std::move(result));
    };
    if (const auto editor = FastPersonalZone(zone).PersonalZoneDiyEditAbility()) {
        editor->GetDiyPropResultParams(std::move(then));
    } else {
        SendAfterDiyResult(card, std::move(msg), std::nullopt);
    }
}

void PersonalZoneGiftStatePanel::SendAfterDiyResult(Ref<AssetUIItemInfo> card, std::string msg,
                                                    std::optional<PropDiyResultModel> result) {
    const auto zone = Zone();
    const auto gifts =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).PersonalZoneGiftUIAbility() : nullptr;
    // The zone or the sheet may have gone while the editor worked. OnSent is still called, as a
    // failure, to release the lock.
    if (!gifts || PanelStatus() == CSOPanelStatus::Close) {
        OnSent(card, false);
        return;
    }
    // Reported before the server answers, so it records a send that was tried, not one that
    // succeeded. It also has to come before msg is moved away.
    SendGift(*card, msg);
    gifts->PostGiftToServer(card, std::move(msg), std::move(result),
                            [self = Weak<PersonalZoneGiftStatePanel>(this), card](bool success) {
                                if (const auto panel = self.Lock()) panel->OnSent(card, success);
                            });
}

void PersonalZoneGiftStatePanel::OnSent(const Ref<AssetUIItemInfo>& card, bool success) {
    // These two steps run before any return, so a failed send leaves the sheet open and ready for
    // another try.
    MyApp::ToastAbility()->HideLoading();
    isCanClick_ = true;
    const auto zone = Zone();
    if (!success || !zone || zone->Destroyed() || PanelStatus() == CSOPanelStatus::Close) return;
    if (const auto gifts = FastPersonalZone(zone).PersonalZoneGiftAbility()) {
        // Before closing: the sheet's close would clear the preview that is being given.
        if (card->cardType == UICardOrItemType::DiyGiftSku) {
            gifts->GiftSend();
        } else if (card->cardType == UICardOrItemType::EffectGiftSku) {
            gifts->EffectGiftSend(card->GetFirstAssetId());
        }
    }
    if (const auto editor = FastPersonalZone(zone).PersonalZoneDiyEditAbility()) {
        editor->ClearDiyPropResult();
    }
    RefreshWalletInfo(true);
    OnFullScreen(true, false);
    if (const auto avatars = FastPersonalZone(zone).PersonalZoneAvatarAbility()) {
        avatars->SetOnlineState(false);
    }
    Close();
}

// The wallet

void PersonalZoneGiftStatePanel::RefreshWalletInfo(bool fromServer) {
    // A missing reply keeps the earlier wallet. Until the first one arrives walletModel_ is empty,
    // and OnClickSend then sends nothing.
    MyApp::RechargeAbility()->FetchWalletInfo(
        fromServer, {this, [this](const std::optional<WalletModel>& wallet) {
                         // A reply after the sheet has closed is of no use.
                         if (!wallet || PanelStatus() == CSOPanelStatus::Close) return;
                         walletModel_ = *wallet;
                         CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) {
                             view->SetWalletInfo(*wallet);
                         });
                     }});
}

void PersonalZoneGiftStatePanel::RefreshWalletInfoNotification(const Json&) {
    RefreshWalletInfo(false);
}

// The room and the camera

void PersonalZoneGiftStatePanel::RefreshMenu() {
    // The view's reload button comes back here too after a failed menu load, since the panel is
    // what holds the zone.
    const auto zone = Zone();
    CallMyView([&](const Ref<PersonalZoneGiftStatePanelView>& view) { view->RefreshMenu(zone); });
}

void PersonalZoneGiftStatePanel::OnFullScreen(bool isShowall, bool isTop) {
    const auto zone = Zone();
    if (!zone) return;
    if (isTop) {
        EnterCamera<PersonalZoneCameraStateGift>(zone, {isShowall, isTop});
    } else {
        EnterCamera<PersonalZoneCameraStateCenter>(zone);
    }
}

void PersonalZoneGiftStatePanel::OnClickRotate() {
    const auto zone = Zone();
    const auto diy = zone ? zone->GetComp<PersonalZoneDIYGiftDataComponent>() : nullptr;
    const Ref<CObject> prop = diy ? diy->GiftPreviewObj : nullptr;
    const auto conf = prop && !prop->Destroyed() ? FastFurniture(prop).PropConf() : nullptr;
    if (!conf || !conf->CanRotation()) return;
    // Switched off so that the turn is not played as a move.
    if (const auto tween = FastFurniture(prop).FurnitureMoveTweenOptions())
        tween->SetWithTween(false);
    // A prop with a space placement is turned by the room's furniture ability. One with a world
    // placement is turned here, on a copy that counts only once SetPlacement stores it.
    if (const auto placement = prop->GetComp<SpacePlacementComponent>()) {
        const auto room = Space();
        const auto furniture = room && !room->Destroyed()
                                   ? FastPersonalZoneSpace(room).SpaceFurnitureAbility()
                                   : nullptr;
        if (furniture) furniture->FurnitureRotate(prop, placement->GetPlacement());
    } else if (const auto world = prop->GetComp<WorldPlacementComponent>()) {
        FurniturePlacement turned = world->GetPlacement();
        const auto size = FastFurniture(prop).Size();
        OldFurnitureHelper::RotateY(turned, size ? size->Value() : Vector3Int(0));
        world->SetPlacement(turned);
    }
}

// Analytics

BusinessTrackHelper::Builder PersonalZoneGiftStatePanel::Track() const {
    const auto zone = Zone();
    const auto params = zone ? ParamsOf(zone) : nullptr;
    BusinessTrackHelper::Builder track;
    track.SetPage(kPage)
        .SetPreviousPage(params && params->previousPage ? *params->previousPage : "")
        .SetFriend_id(SpaceId);
    return track;
}

void PersonalZoneGiftStatePanel::SwitchTab(std::string tab) {
    currentTab_ = std::move(tab);
    BusinessTrackHelper::ClickWidget(Track().SetParam("status_id", currentTab_));
}

void PersonalZoneGiftStatePanel::ExposePage() {
    exposePageTime_ = engine::Time::Now();
    BusinessTrackHelper::ExposePage(Track());
}

void PersonalZoneGiftStatePanel::PageTime() const {
    // Seconds since ExposePage, sent as whole milliseconds: 2.5 seconds become 2500.
    const double seconds = engine::Time::Now() - exposePageTime_;
    BusinessTrackHelper::PageTime(
        Track().SetParam("duration_time", TruncateToInt<std::int32_t>(seconds * 1000)));
}

void PersonalZoneGiftStatePanel::ClickShop() const {
    // Before a tab has been switched on currentTab_ is empty and counts as the effect tab.
    auto track = Track().SetParam("status_id", currentTab_ == kDiyTab ? kDiyTab : kEffectTab);
    // Before the wallet's first reply there is no balance to tell.
    if (walletModel_) track.SetParam("token_bal", walletModel_->AccountBalance / kUnitsPerCoin);
    BusinessTrackHelper::ClickWidget(track);
}

// product_id is the card's own id here, while SendGift sends the first asset id under the same
// name.
void PersonalZoneGiftStatePanel::ClickItem(const BaseUIItemInfo& card) const {
    BusinessTrackHelper::ClickWidget(Track()
                                         .SetCard("gift_card")
                                         .SetParam("status_id", TabOf(card))
                                         .SetParam("product_id", card.cardId));
}

void PersonalZoneGiftStatePanel::SendGift(const BaseUIItemInfo& card,
                                          const std::string& words) const {
    const float price = static_cast<float>(PriceOf(card).value_or(0)) * 0.0001f;
    auto track = Track()
                     .SetCard("sendGift_card")
                     .SetParam("status_id", TabOf(card))
                     .SetParam("product_id", card.GetFirstAssetId());
    if (walletModel_) track.SetParam("token_bal", walletModel_->AccountBalance / kUnitsPerCoin);
    // The price is cut, not rounded: 55,000 units are reported as 5, where the balance check
    // counts 6. A card without a price reports 0.
    track.SetParam("order_price", TruncateToInt<std::int32_t>(price)).SetParam("remark", words);
    BusinessTrackHelper::ClickWidget(track);
}

// status_id is fixed to the effect tab, as a DIY gift's words come from its editor.
void PersonalZoneGiftStatePanel::InputText(const std::string& text) const {
    BusinessTrackHelper::InputText(
        Track()
            .SetParam("product_id",
                      currentSelectUIItemInfo_ ? currentSelectUIItemInfo_->cardId : std::string())
            .SetParam("remark", text)
            .SetParam("status_id", kEffectTab));
}

}  // namespace diorama

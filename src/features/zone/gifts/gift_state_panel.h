#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/task.h"
#include "bridge/business_track_helper.h"
#include "engine/canvas/rect_transform.h"
#include "features/zone/forward.h"
#include "features/zone/states/gift_state.h"
#include "services/forward.h"
#include "services/root/host_abilities.h"
#include "space/elements/gift_records.h"
#include "widgets/panels/app_panel.h"

// The gift shop: the bottom sheet in which a visitor chooses a gift for the owner of the zone on
// screen and sends it. The panel is what its buttons and cells do; its view, the menus and the
// cells are in gift_state_panel_view.h.

namespace diorama {

class BaseUIItemInfo;
class MenuTreeNode;
class PersonalZoneGiftStatePanelView;

/// What the shop does. Arguments: 0 the zone, 1 (optional) the `PersonalZoneGiftStateMenu` to open
/// on. Coin amounts are in ten-thousandths of a coin, as the server gives them. While a send is in
/// flight (`IsCanClick` false) return, pay, send, the keyboard and a card choice do nothing.
class PersonalZoneGiftStatePanel final : public AppPanel<PersonalZoneGiftStatePanelView> {
public:
    static constexpr char kPage[] = "PageGiftshopPopup";
    /// The words shown while none are typed and no card is chosen.
    static constexpr char kDefaultWords[] = "捎句话：最近降温照顾好身体~";
    static constexpr std::int64_t kUnitsPerCoin = 10000;

    /// The view's bottom sheet, from when the view starts; the furniture drag steers above it.
    Ref<engine::RectTransform> downArea;
    /// The zone's space id: the owner's user id.
    std::string SpaceId;

    /// Whole coins of an amount as the coin check counts them: in single precision, halves to even.
    static std::int64_t RoundedCoins(std::int64_t units);
    /// The card's price, or nothing for a card that has none.
    static std::optional<std::int64_t> PriceOf(const BaseUIItemInfo& card);

    Ref<CObject> Zone() const { return zoneCso_.Lock(); }
    Ref<CObject> Space() const { return spaceCso_.Lock(); }
    const Ref<AssetUIItemInfo>& CurrentSelectItemInfo() const { return currentSelectUIItemInfo_; }
    const Ref<AssetUIItemInfo>& SelectItemInfo() const { return currentSelectUIItemInfo_; }
    PersonalZoneGiftStateMenu DefaultMenu() const { return defaultMenu_; }
    const std::optional<WalletModel>& Wallet() const { return walletModel_; }
    bool IsCanClick() const { return isCanClick_; }

    void OnClickReturn();
    void OnClickPay();
    /// `msg` is the gift words; empty for a DIY gift, whose words come from its editor.
    void OnClickSend(std::string msg);
    void OnClickInput(std::string text);
    /// A cell was tapped: `node` holds its card.
    Task<> OnClickItem(Ref<MenuTreeNode> node);
    /// Makes the card the chosen one; the DIY editor calls it with a finished prop.
    void SetCurrentSelectId(Ref<AssetUIItemInfo> itemInfo);
    void OnFullScreen(bool isShowall, bool isTop);
    void OnClickRotate();
    void RefreshMenu();
    void RefreshWalletInfo(bool fromServer);
    /// A tab has been switched on: "fx" or "diy".
    void SwitchTab(std::string tab);

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnClose() override;
    bool OnEscape() override;

    void RefreshWalletInfoNotification(const Json& body);
    void OnHideKeyboard(int evtId, const Args& args);
    void SendAfterDiyResult(Ref<AssetUIItemInfo> card, std::string msg,
                            std::optional<PropDiyResultModel> result);
    void OnSent(const Ref<AssetUIItemInfo>& card, bool success);

    /// The page, the previous page and the friend, which every report carries.
    BusinessTrackHelper::Builder Track() const;
    void ExposePage();
    void PageTime() const;
    void ClickShop() const;
    void ClickItem(const BaseUIItemInfo& card) const;
    void SendGift(const BaseUIItemInfo& card, const std::string& words) const;
    void InputText(const std::string& text) const;

    bool isCanClick_ = true;
    Weak<CObject> zoneCso_;
    Weak<CObject> spaceCso_;
    std::optional<WalletModel> walletModel_;
    Ref<AssetUIItemInfo> currentSelectUIItemInfo_;
    PersonalZoneGiftStateMenu defaultMenu_ = PersonalZoneGiftStateMenu::Effect;
    double exposePageTime_ = 0;
    std::string currentTab_;
};

}  // namespace diorama

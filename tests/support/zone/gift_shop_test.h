#pragma once

#include <string>

#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/gifts/gift_shop_cells.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/gifts/gift_state_panel_view.h"
#include "features/zone/gifts/gift_ui_ability.h"
#include "services/cards/space_cards.h"
#include "services/menus/menu_tree_node.h"
#include "support/zone/gift_room_test.h"

namespace test {

/// A guest in the friend 10002's room with the gift shop open on its effect tab: three effect gift
/// cards (1, 5.5 and 0.1 coins, the last locked) and two DIY ones, and 45 coins in the wallet.
class GiftShopTest : public GiftRoomTest {
protected:
    GiftShopTest() = default;

    /// Opens the friend's room with these parameters added, and waits for the shop's tabs and,
    /// unless it has none, the selected one's cards.
    void OpenShop(host::Json extra = host::Json::object(), bool withCards = true) {
        host::Json params = {{"userId", "10002"}, {"cameraFovType", 1}};
        params.update(extra);
        Open("SpaceScene", params);
        ASSERT_TRUE(UntilShown());
        if (!Panel()) {
            Zone()->GetComp<diorama::PersonalZoneStateFlagDataComponent>()->enterGiftState = true;
        }
        ASSERT_TRUE(RunUntil([withCards] {
            return Panel() && Panel()->Wallet() && ShopView() && !ShopView()->MenuBar().empty() &&
                   (!withCards || CardCount() > 0);
        }));
        RunFrames(2);
    }

    static base::Ref<diorama::PersonalZoneGiftStatePanel> Panel() {
        const auto ui = diorama::MyApp::UI();
        return ui ? ui->GetFirst<diorama::PersonalZoneGiftStatePanel>() : nullptr;
    }
    static base::Ref<diorama::PersonalZoneGiftStatePanelView> ShopView() {
        base::Ref<diorama::PersonalZoneGiftStatePanelView> view;
        if (const auto panel = Panel()) panel->CallMyView([&](const auto& shown) { view = shown; });
        return view;
    }
    static base::Ref<diorama::PersonalZoneGiftUIAbility> Sender() {
        return Zone()->GetAbility<diorama::PersonalZoneGiftUIAbility>();
    }
    static int CardCount() {
        const auto view = ShopView();
        return view ? view->Menu()->GetSelectedMenuChildCount() : 0;
    }
    /// The selected menu's card of that name.
    static base::Ref<diorama::MenuTreeNode> CardNode(const std::string& name) {
        for (const auto& node : ShopView()->Menu()->GetSelectedMenu()->children) {
            if (node->Value && node->Value->showName == name) return node;
        }
        return nullptr;
    }
    static base::Ref<diorama::AssetUIItemInfo> Card(const std::string& name) {
        const auto node = CardNode(name);
        return node ? node->ValueAs<diorama::AssetUIItemInfo>() : nullptr;
    }
    /// Switches the shop to the DIY tab and waits for its cards.
    void ShowDiyTab() {
        const auto view = ShopView();
        for (const auto& tab : view->MenuBar()) {
            if (tab->Item()->Menu->menuType == diorama::MenuType::MenuTypeSpaceDiyGift) {
                tab->isOn(true);
            }
        }
        ASSERT_TRUE(RunUntil([] { return Card("手作相框") != nullptr; }));
    }
};

}  // namespace test

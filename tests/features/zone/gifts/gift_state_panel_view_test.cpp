/*
 * Checks the sheet of the gift shop, from its balance text and cell size to its cells, tabs and
 * full screen mode. The first tests call plain computations, while the others open a shop and work
 * its tabs and buttons through their own handlers. The effects come frames later, so each step
 * runs some frames before it looks. Page loads are judged by the number of recorded requests.
 */
#include "features/zone/gifts/gift_state_panel_view.h"

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "features/zone/camera/camera.h"
#include "features/zone/gifts/gift_shop_cells.h"
#include "features/zone/touch/brushes.h"
#include "space/camera/space_camera_abilities.h"
#include "space/elements/prop_conf_component.h"
#include "support/zone/gift_shop_test.h"
#include "widgets/controls/shown.h"

namespace diorama {
namespace {

constexpr char kCardPage[] = "api/proxy/economy-api/gift/get_space_gift_asset";

TEST(GiftShopSheet, TheBalanceShowsWholeCoinsAndTenThousandsFromTenMillionOn) {
    // The division leaves 12,345,678 coins, which are 1234.5678 ten thousands, shown with two
    // decimals.
    EXPECT_EQ(PersonalZoneGiftStatePanelView::FormatPrice(123'456'780'000 / 10'000), "1234.57w");
    EXPECT_EQ(PersonalZoneGiftStatePanelView::FormatPrice(99'990'000 / 10'000), "9999");
    // The integer division here already gives 0, so less than one coin shows as none.
    EXPECT_EQ(PersonalZoneGiftStatePanelView::FormatPrice(9'999 / 10'000), "0");
    // Ten million itself already takes the short form.
    EXPECT_EQ(PersonalZoneGiftStatePanelView::FormatPrice(10'000'000), "1000.00w");
}

TEST(GiftShopSheet, FourCellsFillARowOfTheCanvas) {
    const Vector2 cell = PersonalZoneGiftStatePanelView::CellSize(750);
    // Four such cells take 678 of the 750, which leaves 72 for margins and gaps.
    EXPECT_FLOAT_EQ(cell.x, 169.5f);
    EXPECT_NEAR(cell.y, 215.73f, 0.005f);
}

class GiftStatePanelViewTest : public test::GiftShopTest {
protected:
    // Counts the requests of all menus since the start, so tests compare it with an earlier count
    // or a known total.
    std::size_t Pages() const { return Count({{"call", kCardPage}}); }

    // Turns on the tab with that menu type, and does nothing if the bar has none.
    static void SwitchTo(MenuType type) {
        for (const auto& tab : ShopView()->MenuBar()) {
            if (tab->Item()->Menu->menuType == type) tab->isOn(true);
        }
    }
};

TEST_F(GiftStatePanelViewTest, OnlyTheCellsInViewAreBoundAndALockedCardOnlyToasts) {
    OpenShop();
    std::vector<Ref<SpaceGiftItem>> cells;
    for (const auto& node : ShopView()->viewRef->ScrollRect->GetChildrenItem()) {
        // Nodes without data are passed over, so only bound cells are counted.
        if (const auto cell = node->GetComponent<SpaceGiftItem>(); cell && cell->ItemData()) {
            cells.push_back(cell);
        }
    }
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->IsLock(), cell->ItemData()->minGrowthLevel >= 100)
            << cell->ItemData()->showName;
    }
    // Relies on the sample cards putting a locked one among the three, since the result is
    // dereferenced at once.
    const auto locked =
        *std::ranges::find_if(cells, [](const auto& cell) { return cell->IsLock(); });
    locked->viewRef->SelectButton->onClick();
    EXPECT_TRUE(RunUntilRecord({{"toast", SpaceGiftItem::kLockedToast}}));
    RunFrames(2);
    // The tap on a locked card has chosen nothing.
    EXPECT_FALSE(Panel()->CurrentSelectItemInfo());

    // A card without a price, shown in a recycled cell, shows no other card's price.
    const auto priceless = UIItemInfoHelper::CreateCard<AssetUIItemInfo>("free", "p", "1");
    cells.front()->SetData(priceless, 99, nullptr, false);
    EXPECT_EQ(cells.front()->viewRef->TextSubtitle->GetText(), "");
}

TEST_F(GiftStatePanelViewTest, TabsSwitchedTwiceInAFrameAskForOnePageAtMost) {
    // One card a page, and always more to come.
    phone.Override(
        kCardPage,
        {.result = {{"cdn_domain", ""},
                    {"last_id", 1},
                    {"list", host::Json::array({{{"card_id", "one"},
                                                 {"card_type", "effect_gift_sku"},
                                                 {"show_name", "一张"},
                                                 {"item_list", host::Json::array()}}})}}});
    OpenShop();
    RunFrames(2);
    // Taken once the shop has settled, so that the pages loaded on opening don't count.
    const std::size_t before = Pages();
    SwitchTo(MenuType::MenuTypeSpaceDiyGift);
    // No frame runs between the two switches, so together they may ask for one page.
    SwitchTo(MenuType::MenuTypeSpaceEffectGift);
    RunFrames(3);
    EXPECT_EQ(Pages(), before + 1);
    SwitchTo(MenuType::MenuTypeSpaceDiyGift);
    RunFrames(3);
    EXPECT_EQ(Pages(), before + 2);
}

TEST_F(GiftStatePanelViewTest, AMenuWhoseFirstPageIsEmptyShowsItsTipAndIsNeverAskedAgain) {
    phone.Override(
        kCardPage,
        {.result = {{"cdn_domain", ""}, {"last_id", -1}, {"list", host::Json::array()}}});
    OpenShop({{"state", 8}}, false);
    RunFrames(3);
    EXPECT_EQ(Count({{"call", kCardPage}, {"params", {{"menu_id", 302}}}}), 1u);
    EXPECT_TRUE(IsShown(ShopView()->viewRef->NoneTip));
    SwitchTo(MenuType::MenuTypeSpaceEffectGift);
    RunFrames(3);
    SwitchTo(MenuType::MenuTypeSpaceDiyGift);
    RunFrames(3);
    // Two menus, one request each: coming back to the first adds none, though it still holds no
    // cards.
    EXPECT_EQ(Pages(), 2u);
    EXPECT_TRUE(IsShown(ShopView()->viewRef->NoneTip));
}

TEST_F(GiftStatePanelViewTest, FullScreenLowersTheSheetAndFreesItsStripForADrag) {
    OpenShop();
    const auto room = Room();
    Ref<CObject> furniture;
    // Any living element will do, as the brush context only needs something to drag.
    for (const auto& element : room->GetCollection<PropConfComponent>()->ObjectList()) {
        if (!element->Destroyed()) furniture = element;
    }
    ASSERT_TRUE(furniture);
    // Builds a fresh context on each call, so that Init works out the viewport from the sheet as
    // it stands then. The viewport's y is the height of the strip at the bottom that the sheet
    // keeps from a drag.
    const auto viewportTop = [&] {
        const auto context = New<XYZBrushContext>();
        context->ZoneMainCso = Zone();
        context->SpaceCso = room;
        context->BrushCObject = furniture;
        context->Init();
        return context->viewport.y;
    };
    const float height = static_cast<float>(engine::Platform::Get().screen.height);
    const float covered = viewportTop();
    EXPECT_GT(covered, height * 0.3f);
    EXPECT_LT(covered, height * 0.7f);

    const auto& ref = *ShopView()->viewRef;
    // Kept by value before the tap, because the button itself moves up by 108 with full screen.
    const Vector2 button = engine::RectTransform::Of(ref.BtnFull->GetNode())->AnchoredPosition();
    ref.BtnFull->onClick();
    // The sheet slides, so its position is compared only after half a second.
    RunSeconds(0.5);
    EXPECT_TRUE(ShopView()->IsFull());
    EXPECT_EQ(ref.DownArea->AnchoredPosition(), Vector2(0, -800));
    EXPECT_EQ(engine::RectTransform::Of(ref.BtnFull->GetNode())->AnchoredPosition(),
              button + Vector2(0, 108));
    EXPECT_TRUE(IsShown(ref.Recovery));
    EXPECT_FALSE(IsShown(ref.Full));
    EXPECT_TRUE(FindZoneCamera(Zone())->IsInState<PersonalZoneCameraStateCenter>());
    EXPECT_EQ(viewportTop(), 0);

    // The same button leads back: the sheet, the camera state and the covered strip must return to
    // what they were.
    ref.BtnFull->onClick();
    RunSeconds(0.5);
    EXPECT_EQ(ref.DownArea->AnchoredPosition(), Vector2(0, 0));
    EXPECT_TRUE(FindZoneCamera(Zone())->IsInState<PersonalZoneCameraStateGift>());
    EXPECT_EQ(viewportTop(), covered);
}

}  // namespace
}  // namespace diorama

/*
 * Drives the shop's purchase flow against a scripted host and checks what leaves for the host. Sku
 * and vip assets are first made known to the shared `BusinessManager`, a purchase then asks the
 * host for the membership type, and a cart page request goes out if something is left to buy. The
 * host's purchase event closes the loop by broadcasting the bought asset ids. Cards and older room
 * items are parsed from JSON text and questioned directly. Mappings must be registered before a
 * purchase, which is why the fixture does so up front.
 */
#include <gmock/gmock.h>

#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/shop/business_manager.h"
#include "services/shop/room_shop_records.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
constexpr HostAction kGetVipType = HostApi::MembershipService::kGetVipType;

Ref<AssetUIItemInfo> Card(std::string_view json) {
    return FromJsonText<Ref<AssetUIItemInfo>>(json);
}

class ShopTest : public test::HostTest {
protected:
    ShopTest() {
        // A `vipType` of 0 lets purchases through; with 1, as a later case shows, no cart opens.
        host->Answer(kGetVipType, {{"vipType", 0}});
        ShowCards();
    }

    static Ref<BusinessManager> Shop() { return BusinessManager::Instance(); }

    // Makes `a` and `b` two contents of the one sku `S`, and `v` a vip asset. It runs again in the
    // middle of a case to show whether a repeated mapping makes a bought asset purchasable again.
    static void ShowCards() {
        Shop()->AddSkuAssetMapping(*Card(R"({"card_type": "sku", "item_list": [
            {"item_type": "sku", "item_id": "S", "content_list": [{"id": "a"}, {"id": "b"}]}]})"));
        Shop()->AddVipAssetMapping(BusinessManager::Ids{"v"});
    }

    bool Buy(BusinessManager::Ids ids) { return Await(Shop()->Buy(std::move(ids), "room")); }
    std::vector<Json> Carts() { return host->Sent(HostApi::PageRouterService::kOpenPage); }
};

TEST_F(ShopTest, PricesAreSummedAfterTheirDiscounts) {
    // The first figure counts whole ten-thousands of the summed sku prices: 50000 plus the
    // campaign's 20000 in place of 30000 gives 70000, hence 7, while 99999 gives 9. The second
    // figure sums the psku prices and stops at INT64_MAX instead of overflowing. The vip item's
    // price of 1 reaches neither, and a bag card has no price.
    const std::pair<const char*, std::optional<CardPrice>> cases[] = {
        {R"({"card_type": "bag", "item_list": [{"item_type": "sku", "price": 50000}]})", {}},
        {R"({"card_type": "sku", "item_list": [{"item_type": "sku", "price": 50000},
            {"item_type": "sku", "price": 30000, "campaign_list": [{"type": 1, "price": 20000}]}]})",
         CardPrice{7, 0}},
        {R"({"card_type": "sku", "item_list": [{"item_type": "sku", "price": 99999},
            {"item_type": "psku", "price": 990}, {"item_type": "vip", "price": 1}]})",
         CardPrice{9, 990}},
        {R"({"card_type": "sku", "item_list": [{"item_type": "psku", "price": 9223372036854775807},
            {"item_type": "psku", "price": 1}]})",
         CardPrice{0, INT64_MAX}},
    };
    for (const auto& [json, price] : cases) EXPECT_EQ(Card(json)->TryGetPrice(), price) << json;
}

TEST_F(ShopTest, ACardAnswersWhateverItLacks) {
    EXPECT_EQ(Card(R"({"card_type": "user_space", "card_id": "7"})")->GetFirstAssetId(), "7");
    EXPECT_EQ(Card("{}")->GetOfficialGiveWords(), "");

    // A null item and a campaign without an id must not break the walk over the list. The first
    // asset id stays empty although the second item holds `x`, and the empty campaign contributes
    // no blank entry.
    const auto card = Card(R"({"item_list": [null, {"content_list": [{"id": "x", "type": 99}],
        "campaign_list": [{"campaign_id": "c"}, {}]}]})");
    EXPECT_EQ(card->GetFirstAssetId(), "");
    EXPECT_EQ(card->GetOfficialGiveWords(), "");
    EXPECT_THAT(card->GetTotalCampaignIds(), ElementsAre("c"));
}

TEST_F(ShopTest, ASkuIsBoughtOnceForEachAccount) {
    BusinessManager::Ids bought;
    Messenger::AddListener<BusinessManager::Ids>(MsgType::ShoppingSuccess,
                                                 [&](const auto& ids) { bought = ids; });
    // `a` and `b` both lead to `S`, so the cart holds it once with a count of 1; `unknown` has no
    // mapping and adds nothing.
    EXPECT_TRUE(Buy({"a", "b", "unknown"}));
    EXPECT_THAT(Carts(), ElementsAre(ParseJson(R"({"routePath": "shopping_cart_page", "params": {
        "skuInfos": [{"sku_id": "S", "count": 1, "campaign_ids": null}], "previousPage": "room"}})")));

    // An event carrying code 3 announces nothing. The one without a code does, and it translates
    // `S` back into the two assets that were asked for.
    host->SendEvent(HostEvent::kGoodsPurchaseFinishNotification,
                    ParseJson(R"({"code": 3, "order_info": [{"sku_id": "S"}]})"));
    EXPECT_TRUE(bought.empty());
    host->SendEvent(HostEvent::kGoodsPurchaseFinishNotification,
                    ParseJson(R"({"order_info": [{"sku_id": "S"}]})"));
    EXPECT_THAT(bought, ElementsAre("a", "b"));
    ShowCards();
    EXPECT_FALSE(Buy({"a"}));

    // Logging out forgets what was bought: `a` was refused just before, though its card had been
    // shown again, and is accepted afterwards.
    host->SendEvent(HostEvent::kLogoutSuccessNotification);
    ShowCards();
    EXPECT_TRUE(Buy({"a"}));
}

TEST_F(ShopTest, OverlappingBuysKeepTheirOwnCarts) {
    // Not awaited, so this purchase is still under way when the next begins. The second cart must
    // hold just its own vip id, with no sku carried over from the first.
    Shop()->Buy({"a"}, "room");
    Buy({"v"});
    ASSERT_EQ(Carts().size(), 2);
    EXPECT_EQ(Carts()[1]["params"], ParseJson(R"({"vipIds": ["v"], "previousPage": "room"})"));
}

TEST_F(ShopTest, NothingOpensForAMemberOrWhenTheHostDoesNotSay) {
    host->Answer(kGetVipType, {{"vipType", 1}});
    EXPECT_FALSE(Buy({"v"}));
    Await(Shop()->BuyByVipAssetList({"v"}, "room"));
    // A type that is not a number counts as no answer: the purchase throws instead of treating the
    // user as a non-member, and no cart opens.
    host->Answer(kGetVipType, {{"vipType", "?"}});
    EXPECT_THROW(Buy({"a"}), Error);
    EXPECT_TRUE(Carts().empty());

    // The added `true` opens the cart although the host's answer is still the unreadable one.
    Await(Shop()->BuyByVipAssetList({"v"}, "room", true));
    EXPECT_EQ(Carts().size(), 1);
}

TEST_F(ShopTest, AnOlderItemCountsItsPieces) {
    const auto item = FromJsonText<Ref<RoomShop::AssetUIItem>>(
        R"({"asset_object": [{}, {}, {}], "objectIdSet": ["x", "y", "z"]})");
    // Of x, y and z the user has x, so two remain and y is next; `other` is not in the set and
    // takes nothing off. Five in the scene against three pieces gives 0, not -2.
    const auto left = item->RemainCount({"x", "other"});
    EXPECT_EQ(left.count, 2);
    EXPECT_EQ(left.objectId, "y");
    EXPECT_EQ(item->RemainCountBySceneItemCount(5), 0);
}

}  // namespace
}  // namespace diorama

/*
 * Runs the data center, the shop and the menus against the development host with its sample
 * people, so replies come from a working host and not from a script. Where a test needs its own
 * data, it changes the host's samples before loading. Calls are awaited or given frames, since the
 * replies arrive later.
 */
#include <algorithm>

#include "bridge/server_paths.h"
#include "entity/entity.h"
#include "host/peer/page_view.h"
#include "services/data/data_center.h"
#include "services/menus/menu_item_net_ability.h"
#include "services/menus/space_menu_tree.h"
#include "services/shop/business_manager.h"
#include "support/pack/sample_pack.h"
#include "support/phone/phone_test.h"

namespace diorama {
namespace {

/// The data center, the shop and the menus against the development host.
class SamplePeopleTest : public test::WithSamplePack<test::PhoneTest> {
protected:
    static Ref<DataCenter> Center() { return DataCenter::Instance(); }
};

TEST_F(SamplePeopleTest, FriendsComeWithTheirLooksAndPosts) {
    Await(Center()->GetSquareFriendInfo2());
    EXPECT_EQ(Center()->MyUserId, "10001");
    EXPECT_EQ(Center()->GetSquareFriendsUids().size(), 4);
    EXPECT_EQ(Center()->GetUserName("10003"), "桃子");
    EXPECT_FALSE(Center()->GetUserInfo("10002")->IsDefaultCloth());

    // Not awaited; the status that it fetches is read only after the feed request below has
    // finished.
    Center()->GetSquareContent({"10002"}, {}, false);
    ContentList photos;
    // The feed reports through a callback, which WhenDone makes awaitable. The page size of 2 is
    // the count expected below.
    Await(
        WhenDone(Center()->GetFeedContent("10001", FeedContentType::PhotoContainer, "", 2, "",
                                          [&](const auto& page, int) { photos = page.value(); })));
    EXPECT_EQ(photos.size(), 2);
    EXPECT_TRUE(Center()->GetStatusInfo("10002").statusConf.img_url.starts_with("http://"));

    Await(Center()->SetBubbleRead(DataCenter::Ids{"7001", "7002"}));
    // A known false matters here, as a failed call would give true.
    EXPECT_FALSE(Await(Center()->GetBubbleReadStatus(std::string("7002"))));
}

// Closing the cart buys nothing; its button pays, and the membership is the user's.
TEST_F(SamplePeopleTest, TheCartSellsTheMembership) {
    EXPECT_FALSE(Await(Center()->GetVipState()));
    phone.pages.SetReady();
    // The first pass closes the cart and must leave the user without a membership, so the second
    // pass shows that pressing the button makes the difference.
    for (const bool pays : {false, true}) {
        SCOPED_TRACE(pays);
        BusinessManager::Instance()->BuyByVipAssetList({"v"}, "room");
        ASSERT_TRUE(RunUntilRecord({{"page", "shopping_cart_page"}}));
        RunFrames(5);
        if (pays) {
            const auto cart = host::TopPageView(phone);
            ASSERT_TRUE(cart);
            // The button is found by its label, so a change of that text on the page must be made
            // here too.
            const auto button = std::ranges::find(cart->choices, "结算", &host::PageChoice::label);
            ASSERT_NE(button, cart->choices.end());
            button->press({});
        } else {
            phone.pages.Close();
        }
        RunFrames(5);
        EXPECT_EQ(Await(Center()->GetVipState()), pays);
    }
}

TEST_F(SamplePeopleTest, AMenuPagesThroughEveryCardOnce) {
    // Emptying the sample assets leaves the 30 listings as the cards to page through.
    phone.Sample("assets") = Json::array();
    for (int id = 0; id < 30; ++id) {
        phone.Sample("menus")["listings"].push_back(
            {{"menus", {"carpets"}}, {"card", {{"card_id", std::to_string(id)}}}});
    }
    const auto tree = New<SpaceMenuTree>();
    tree->api_menu_url = ServerPath::kGetSpaceMenu;
    tree->api_asset_url = ServerPath::kGetSpaceAsset;
    // Card "20" is requested on top although its place is in the middle of the list. It must come
    // first and not appear again on its own page, so the total stays at 30 after three pages.
    tree->topCardId = "20";
    tree->topCardType = "free";

    ASSERT_TRUE(Await(tree->LoadMenu()));
    const auto menu = tree->GetSelectedMenu();
    for (int page = 0; page < 3; ++page) ASSERT_TRUE(Await(tree->LoadAssetItemList()));
    EXPECT_TRUE(menu->isLoaded);
    ASSERT_EQ(menu->children.size(), 30);
    EXPECT_EQ(menu->children.front()->Value->cardId, "20");
}

TEST_F(SamplePeopleTest, EveryDressTabListsCardsThatThisBuildSupports) {
    const auto root = CSO::Create("root");
    root->AddAbility<MenuItemNetAbility>();
    root->Active(true);

    const Json menus = CallLibrary("ResourceDataService/getAssetMenu").result;
    // Without this check an empty menu would pass, because the loops below would have nothing to
    // test.
    ASSERT_FALSE(Member(menus, "list").empty());
    for (const Json& group : menus["list"]) {
        for (const Json& tab : group["child_list"]) {
            // Uses the menu ids just received, so a tab added to the samples is covered without a
            // change here.
            const Json page =
                CallLibrary("ResourceDataService/getAssetList", {{"menu_id", tab["menu_id"]}})
                    .result;
            ASSERT_FALSE(Member(page, "list").empty()) << tab;
            for (const Json& card : page["list"]) EXPECT_EQ(card["is_support"], true) << card;
        }
    }
}

}  // namespace
}  // namespace diorama

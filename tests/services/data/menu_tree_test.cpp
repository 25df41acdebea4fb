/*
 * Tests SpaceMenuTree, which loads menus from one address and pages of cards from another. The
 * fixture scripts both replies, and the tests look at the selected menu, the cards below it and
 * the requests sent. Loading cards works on the selected menu, so LoadMenus comes before LoadPage.
 */
#include <gmock/gmock.h>

#include "services/menus/space_menu_tree.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;

class MenuTreeTest : public test::HostTest {
protected:
    MenuTreeTest() {
        tree->api_menu_url = "menus";
        tree->api_asset_url = "cards";
    }

    bool LoadMenus(std::string_view list) {
        host->Answer("menus", {{"list", ParseJson(list)}});
        return Await(tree->LoadMenu());
    }

    // One id serves as card id, asset id and thumbnail name, so "c" must end up with the thumbnail
    // path cdn/c.png.
    void ServePage(const std::vector<std::string>& ids, int lastId) {
        Json list = Json::array();
        for (const std::string& id : ids) {
            list.push_back(
                ToJson(UIItemInfoHelper::CreateCard<AssetUIItemInfo>("free", id, id, id + ".png")));
        }
        host->Answer("cards", {{"cdn_domain", "cdn/"}, {"list", list}, {"last_id", lastId}});
    }

    bool LoadPage() { return Await(tree->LoadAssetItemList()); }
    int Selected() { return tree->GetSelectedMenu()->Menu->menuId; }

    // Gives the card ids in display order, including any card that the tree adds itself.
    std::vector<std::string> Cards(int menuId) {
        std::vector<std::string> ids;
        for (const auto& leaf : tree->root->GetMenuNode(menuId)->children) {
            ids.push_back(leaf->Value->cardId);
        }
        return ids;
    }

    const Ref<SpaceMenuTree> tree = New<SpaceMenuTree>();
};

TEST_F(MenuTreeTest, EachLevelKeepsOneSelection) {
    LoadMenus(R"([{"menu_id": 1, "child_list": [{"menu_id": 11}, null, {"menu_id": 12},
                                                {"menu_id": 13, "is_default_menu": true}]},
                  {"menu_id": 2, "child_list": [{"menu_id": 21}, {"menu_id": 22}]}])");
    // The default menu 13 wins over its earlier siblings, and the null child is skipped. Selecting
    // the unknown 99 leaves 22 selected. When 22 is deselected, its sibling 21 takes over, so a
    // level is not left without a selection. Selecting the parent 1 ends on its child 13.
    EXPECT_EQ(Selected(), 13);
    tree->SelectMenu(22);
    tree->SelectMenu(99);
    EXPECT_EQ(Selected(), 22);
    tree->GetSelectedMenu()->SetSelected(false);
    EXPECT_EQ(Selected(), 21);
    tree->SelectMenu(1);
    EXPECT_EQ(Selected(), 13);
}

TEST_F(MenuTreeTest, PagesRunToTheEndMarkerWithTheTopCardOnTheFirst) {
    LoadMenus(R"([{"menu_id": 1, "menu_type": 101, "menu_unit_version": 4}])");
    tree->topCardId = "b";
    tree->topCardType = "free";
    // This load fails because no reply is prepared yet.
    EXPECT_FALSE(LoadPage());
    ServePage({"b", "a"}, 7);
    LoadPage();
    ServePage({"b", "c"}, -1);
    LoadPage();
    // The marker -1 ended the list, so this call succeeds without a fourth request.
    EXPECT_TRUE(LoadPage());

    const auto sent = host->Sent("cards");
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[1]["top_card_id"], "b") << "a failed page keeps it for the retry";
    // Compared whole, which proves that the top card is no longer sent once a page has arrived.
    EXPECT_EQ(sent[2], ParseJson(R"({"menu_id": 1, "menu_unit_version": 4, "last_id": 7})"));
    // "b" came on both pages and is listed once; "SpaceAdd" is not in any reply.
    EXPECT_THAT(Cards(1), ElementsAre("SpaceAdd", "b", "a", "c"));
    EXPECT_EQ(tree->PropId2ThumbPathDict.Get("c"), "cdn/c.png");
}

TEST_F(MenuTreeTest, ARefreshMayRemoveTheMenuThatIsLoading) {
    LoadMenus(R"([{"menu_id": 1}, {"menu_id": 2}, {"menu_id": 3}])");
    ServePage({"a"}, 1);
    LoadPage();
    tree->SelectMenu(2);
    ServePage({"late"}, -1);
    // Keeps the page for menu 2 open while the refresh removes that menu. The late card must then
    // be dropped, the selection falls back to 1, and menu 1 keeps the card it had loaded before.
    host->Hold("cards");
    const auto page = tree->LoadAssetItemList();

    LoadMenus(R"([{"menu_id": 1}, {"menu_id": 3}])");
    host->Release("cards");
    Await(page);
    EXPECT_EQ(Selected(), 1);
    EXPECT_THAT(Cards(1), ElementsAre("a"));
}

// A reply that does not read is a failed load, for which the panels show their reload button.
TEST_F(MenuTreeTest, ABadReplyIsAFailedLoadThatLeavesTheTreeAlone) {
    LoadMenus(R"([{"menu_id": 1}])");
    EXPECT_FALSE(LoadMenus("null"));
    // The strings stand for replies whose text does not parse. The list with a 5 in it shows that
    // one bad entry fails the whole load.
    for (const Json& reply :
         ParseJson(R"([null, [], "[", "not json", {"list": [{}, 5]}, {"last_id": {}}])")) {
        host->Answer("menus", reply);
        EXPECT_FALSE(Await(tree->LoadMenu())) << reply;
        host->Answer("cards", reply);
        EXPECT_FALSE(LoadPage()) << reply;
    }
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Cards(1).empty());
    // Staying unloaded is what allows the page to be requested again.
    EXPECT_FALSE(tree->GetSelectedMenu()->isLoaded);
}

TEST_F(MenuTreeTest, TheInUseMenuIsRebuiltFromTheZone) {
    LoadMenus(R"([{"menu_id": 1, "menu_type": 124}])");
    for (const std::string id : {"a", "b"}) {
        // The id is captured by value because the function stays in the tree after the pass has
        // ended.
        tree->GetInUseFurniture = [id](const auto&) {
            return Task<std::vector<Ref<AssetUIItemInfo>>>::FromResult(
                {UIItemInfoHelper::CreateCard<AssetUIItemInfo>("in_use_furniture", id, id)});
        };
        EXPECT_TRUE(LoadPage());
        // The second load shows "b" alone, so the cards are replaced and not appended, and no
        // request goes to the server.
        EXPECT_THAT(Cards(1), ElementsAre(id));
    }
    EXPECT_TRUE(host->Sent("cards").empty());
}

}  // namespace
}  // namespace diorama

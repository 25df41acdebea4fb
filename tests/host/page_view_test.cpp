#include "host/peer/page_view.h"

#include "bridge/engine_na_bridge.h"
#include "bridge/native_manager.h"
#include "support/phone/phone_test.h"

namespace host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// A scene under the host's pages, whose stack answers every change.
class PageViewTest : public test::PhoneTest {
protected:
    PageViewTest() {
        diorama::NativeManager::Init();
        diorama::EngineNABridge::Instance()->ServiceBus().RegisterFunction(
            "UnitySceneStackService",
            [](const diorama::ServiceRequest&) { return Json{{"consumed", false}}; });
        phone.pages.SetReady();
        phone.pages.OpenScene("SpaceScene", {{"userId", "10001"}});
        RunFrames(10);
    }

    PageView Open(const std::string& route, Json params) {
        phone.pages.OpenNative(route, std::move(params), [](const Reply&) {});
        RunFrames(10);
        const auto view = TopPageView(phone);
        if (!view) throw std::runtime_error(route + " is not on top");
        return *view;
    }

    void Press(const PageView& view, const std::string& label, const std::string& typed = {}) {
        const auto found =
            std::find_if(view.choices.begin(), view.choices.end(),
                         [&](const PageChoice& each) { return each.label == label; });
        ASSERT_NE(found, view.choices.end()) << label;
        found->press(typed);
    }

    static std::vector<std::string> Labels(const PageView& view) {
        std::vector<std::string> labels;
        for (const PageChoice& choice : view.choices) labels.push_back(choice.label);
        return labels;
    }
};

TEST_F(PageViewTest, APageSaysWhatItWasOpenedWithAndAboutWhom) {
    EXPECT_FALSE(TopPageView(phone));

    const PageView found = Open("conversation_page",
                                {{"previousPage", "PageInstantMatchLoading"}, {"userid", "10002"}});
    EXPECT_EQ(found.title, "聊天");
    ASSERT_EQ(found.lines.size(), 4);
    EXPECT_EQ(found.lines[0], "匹配成功！打个招呼吧");
    EXPECT_THAT(found.lines[1], StartsWith("好友: "));
    EXPECT_THAT(found.lines[1], HasSubstr("(10002)"));
    EXPECT_EQ(found.lines[3], "userid: 10002");
    EXPECT_FALSE(found.sheet);

    const PageView board = Open("space_note_history_page", {{"userId", "nobody"}});
    EXPECT_EQ(board.title, "留言板");
    EXPECT_THAT(board.lines, ElementsAre("userId: nobody"));

    EXPECT_TRUE(Open("choose_sex_sheet", {{"gender_type", 3}}).sheet);
}

// In place of a page that cannot open, the phone's own error page says why; back closes it.
TEST_F(PageViewTest, APageThatCannotOpenIsDrawnAsAnErrorPage) {
    for (const auto& [route, params] : {std::pair<std::string, Json>{"attic", Json::object()},
                                        {"search_page", Json::array({1})}}) {
        SCOPED_TRACE(route);
        const PageView view = Open(route, params);
        EXPECT_EQ(phone.journal.TakeErrors().size(), 1);
        EXPECT_TRUE(view.error);
        EXPECT_EQ(view.title, "页面打不开");
        ASSERT_EQ(view.lines.size(), 1);
        EXPECT_THAT(view.lines[0], HasSubstr(route));
        EXPECT_THAT(view.choices, testing::IsEmpty());
        phone.pages.Back();
        RunFrames(10);
        EXPECT_FALSE(TopPageView(phone));
    }
}

// A new version of the app is had from the app store, whose page covers the app until back.
TEST_F(PageViewTest, TheAppStoreIsAPageOverTheApp) {
    diorama::NativeManager::SendNativeService(diorama::HostApi::BasicService::kOpenMarket);
    RunFrames(10);
    const auto store = TopPageView(phone);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->title, "应用商店");
    EXPECT_FALSE(store->sheet);
    phone.pages.Back();
    RunFrames(10);
    EXPECT_FALSE(TopPageView(phone));
}

TEST_F(PageViewTest, TheButtonsOfAPageActThroughTheBridge) {
    const PageView editor =
        Open("edit_space_note_page", {{"previousPage", ""}, {"userId", "10002"}});
    EXPECT_EQ(editor.field, "写下想对房主说的话");
    Press(editor, "发送", "你好");
    EXPECT_TRUE(RunUntilRecord(
        {{"event", "kAddSpaceNoteNotification"},
         {"params",
          {{"body", {{"noteContent", "你好"}, {"bgColor", "#FFD6E0"}, {"userId", "10002"}}}}}}));

    EXPECT_THAT(Labels(Open("space_gift_detail_page", {{"giftId", "g8"}, {"showPut", false}})),
                ElementsAre());
    const PageView gift = Open("space_gift_detail_page", {{"giftId", "g8"}, {"showPut", true}});
    Press(gift, "放入房间");
    EXPECT_TRUE(RunUntilRecord(
        {{"event", "kSpaceGiftDetailPutDown"}, {"params", {{"body", {{"giftId", "g8"}}}}}}));
    EXPECT_TRUE(RunUntilRecord({{"closed", "space_gift_detail_page"}}));

    const PageView sheet = Open("choose_sex_sheet", {{"gender_type", 3}});
    EXPECT_THAT(Labels(sheet), ElementsAre("男生", "女生", "不限"));
    EXPECT_FALSE(sheet.choices[1].current);
    EXPECT_TRUE(sheet.choices[2].current);
    Press(sheet, "女生");
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "UnitySceneStackService/onMessage"},
         {"params", {{"msgType", "chooseSexDone"}, {"msgParams", {{"gender_type", 2}}}}}}));
}

// Each page that the scenes wait on tells them that it has closed, whichever way it closes.
TEST_F(PageViewTest, APageThatClosesSendsItsNotification) {
    const std::pair<std::string, Json> kClosings[] = {
        {"space_note_history_page", {{"event", "kSpaceNoteHistoryCloseNotification"}}},
        {"edit_space_note_page", {{"event", "kSpaceNoteEditCloseNotification"}}},
        {"space_note_details_page", {{"event", "kSpaceNoteDetailsCloseNotification"}}},
        {"space_gift_detail_page", {{"event", "kSpaceGiftDetailCloseNotification"}}},
        {"min_group_join_edit_page",
         {{"event", "kMinGroupJoinEditCloseNotification"},
          {"params", {{"body", {{"groupId", "880001"}}}}}}},
    };
    for (const auto& [route, record] : kClosings) {
        SCOPED_TRACE(route);
        Open(route, {{"groupId", "880001"}});
        phone.pages.Back();
        EXPECT_TRUE(RunUntilRecord(record));
    }
}

// Back puts away the host's own panel over a scene, as its arrow does, before it leaves the scene:
// the DIY editor's picture picker goes and the editor stays; back again leaves the scene.
TEST_F(PageViewTest, BackClosesAPanelOverTheSceneFirst) {
    phone.pages.OpenScene("SpaceScene", {{"userId", "10002"}});
    RunFrames(10);
    phone.services.Notify(
        "giftDiyShow", {{"userName", "小熊"}, {"list", {{{"confId", 1}, {"thumbPath", "a.png"}}}}});
    const auto picker = TopPageView(phone);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->route, "diy_image_picker");
    const std::size_t pages = phone.pages.Pages().size();

    GoBack(phone);
    EXPECT_FALSE(TopPageView(phone));
    EXPECT_EQ(phone.pages.Pages().size(), pages);

    GoBack(phone);
    RunFrames(10);
    EXPECT_LT(phone.pages.Pages().size(), pages);
}

// A page that buys does so by its button alone: back closes it and buys nothing.
TEST_F(PageViewTest, APageBuysOnlyByItsButton) {
    const struct {
        std::string route;
        Json params;
        std::string button;
        Json bought;
    } kPages[] = {
        {"recharge_coin_page",
         Json::object(),
         "充值 600 榴豆",
         {{"event", "chargeSuccessNotification"}}},
        {"shopping_cart_page",
         {{"skuInfos", {{{"sku_id", "sku_303"}, {"count", 1}}}}},
         "结算",
         {{"event", "kGoodsPurchaseFinishNotification"}}},
    };
    for (const auto& [route, params, button, bought] : kPages) {
        SCOPED_TRACE(route);
        const Json wallet = phone.Sample("wallet");
        Open(route, params);
        phone.pages.Back();
        EXPECT_TRUE(RunUntilRecord({{"closed", route}}));
        EXPECT_FALSE(RunUntilRecord(bought, 60));
        EXPECT_EQ(phone.Sample("wallet"), wallet);

        Press(Open(route, params), button);
        EXPECT_TRUE(RunUntilRecord(bought));
        EXPECT_TRUE(RunUntilRecord({{"closed", route}}));
    }
    EXPECT_EQ(phone.Sample("wallet")["account_balance"], 450'000 + 6'000'000);
}

}  // namespace
}  // namespace host

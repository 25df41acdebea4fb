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

    /// The strip of that route that shows now.
    std::optional<PageView> Strip(const std::string& route) {
        for (PageView& strip : ShownStrips(phone)) {
            if (strip.route == route) return std::move(strip);
        }
        return std::nullopt;
    }

    /// Whether the library was sent that message of the host, with parameters like those.
    bool Messaged(const std::string& type, Json params = Json::object()) {
        return RunUntilRecord({{"call", "UnitySceneStackService/onMessage"},
                               {"params", {{"msgType", type}, {"msgParams", std::move(params)}}}});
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
    // The chat names its partner as the phone's does; the call's fields are for the log alone.
    EXPECT_THAT(found.lines, ElementsAre("匹配成功！打个招呼吧", "和 阿澈 的聊天"));
    EXPECT_FALSE(found.sheet);
    EXPECT_THAT(Open("conversation_page", {{"previousPage", ""}, {"userid", "10003"}}).lines,
                ElementsAre("和 桃桃 的聊天"));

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
    // Its send takes no empty text, of whatever spaces.
    ASSERT_EQ(editor.choices.size(), 1u);
    EXPECT_TRUE(editor.choices[0].needsText);
    for (const char* empty : {"", " ", "\t\n", "\u3000\u00A0 "}) EXPECT_FALSE(HoldsText(empty));
    for (const char* text : {"你好", " 好 ", "\u3000a"}) EXPECT_TRUE(HoldsText(text));
    Press(editor, "发送", "你好");
    EXPECT_TRUE(RunUntilRecord(
        {{"event", "kAddSpaceNoteNotification"},
         {"params",
          {{"body", {{"noteContent", "你好"}, {"bgColor", "#FFD6E0"}, {"userId", "10002"}}}}}}));

    // The gift's page shows the gift, its sender and their words, as the phone's would.
    const PageView effect = Open("space_gift_detail_page", {{"previousPage", "PageMyLounge"},
                                                            {"giftId", "e1"},
                                                            {"showPut", false},
                                                            {"from", 1},
                                                            {"userId", "10001"}});
    EXPECT_THAT(effect.lines, ElementsAre("粉色心心雨", "阿澈 送给 你", "“送你一场粉色的心心雨”"));
    EXPECT_THAT(effect.picture, testing::EndsWith("host/thumbs/gifts/pink_hearts.png"));
    EXPECT_THAT(Labels(effect), ElementsAre());
    EXPECT_THAT(Open("space_gift_detail_page", {{"giftId", "nothing"}}).lines,
                ElementsAre("这份礼物已经不在了"));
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

// The gift timeline is drawn along the foot of the zone while it plays: who sent the gift, the
// words and the next one. Back closes it once; a page over it takes the back before it, and it is
// no longer drawn, nor takes back, once another scene is on top.
TEST_F(PageViewTest, TheGiftTimelineIsDrawnAndTakesOneBack) {
    const Json list = {{{"gift_id", "e1"}, {"nickname", "阿澈"}, {"give_words", "生日快乐"}},
                       {{"gift_id", "e2"}, {"from_userid", "10003"}}};
    phone.services.Notify("giftTimeLineShow", {{"list", list}, {"last_id", -1}});
    auto timeline = TopPageView(phone);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->route, "gift_timeline");
    EXPECT_EQ(timeline->title, "礼物时间轴 1/2");
    // Counted against the server's total, which the page of two the zone hands over is short of.
    const auto* unviewed = phone.services.Find("api/proxy/assets/gift/get_unview_effect_list");
    ASSERT_TRUE(unviewed);
    Json served;
    (*unviewed)(
        {.params = {{"target_userid", "10001"}, {"last_id", 0}}, .options = {{"method", "GET"}}},
        [&](const Reply& reply) { served = reply.result; });
    ASSERT_EQ(served["unview_total"], 3);
    phone.services.Notify("giftTimeLineShow", {{"list", served["list"]}, {"last_id", 2}});
    EXPECT_EQ(TopPageView(phone)->title, "礼物时间轴 1/3");
    Press(*TopPageView(phone), "下一个");
    EXPECT_EQ(TopPageView(phone)->title, "礼物时间轴 2/3");
    phone.services.Notify("giftTimeLineShow", {{"list", list}, {"last_id", -1}});
    EXPECT_THAT(timeline->lines, ElementsAre("阿澈 送你的特效礼物", "“生日快乐”"));
    Press(*timeline, "下一个");
    timeline = TopPageView(phone);
    EXPECT_THAT(timeline->lines, ElementsAre("10003 送你的特效礼物"));
    EXPECT_THAT(Labels(*timeline), ElementsAre());

    Open("space_gift_detail_page", {{"giftId", "e2"}});
    GoBack(phone);
    EXPECT_TRUE(RunUntilRecord({{"closed", "space_gift_detail_page"}}));
    ASSERT_TRUE(TopPageView(phone));
    EXPECT_EQ(TopPageView(phone)->route, "gift_timeline");
    const std::size_t pages = phone.pages.Pages().size();
    GoBack(phone);
    EXPECT_TRUE(Messaged("giftTimeLineDisappear"));
    EXPECT_FALSE(TopPageView(phone));
    EXPECT_EQ(phone.pages.Pages().size(), pages);

    phone.services.Notify("giftTimeLineShow", {{"list", list}, {"last_id", -1}});
    phone.pages.OpenScene("SpaceScene", {{"userId", "10002"}});
    RunFrames(10);
    EXPECT_FALSE(TopPageView(phone));
    GoBack(phone);
    EXPECT_TRUE(RunUntilRecord({{"call", "UnitySceneStackService/onBack"}}));
}

// The owner's friends online and the music wall's track are strips over their zone, beside a panel
// along the foot: a tap on a friend brings them in, and the list's close button tells the zone it
// has gone. Back leaves them be.
TEST_F(PageViewTest, TheOnlineListAndTheNowPlayingBarAreStripsOverTheZone) {
    phone.pages.OpenScene("SpaceScene", {{"userId", "10001"}});
    RunFrames(10);
    phone.services.Notify(
        "onlineListShow",
        {{"online_list",
          {{{"userid", "10002"}, {"nickname", "阿澈"}, {"selected", 0}},
           {{"userid", "10003"}, {"nickname", "桃桃"}, {"selected", 0}, {"online_status", 1}}}}});
    phone.services.Notify("UpdatePlayingMusic",
                          {{"content_id", "c1"},
                           {"music", {{{"music_name", "晚风轻轻吹"}, {"music_url", "a.mp3"}}}}});
    auto online = Strip("online_friends");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->title, "在线好友");
    EXPECT_THAT(Labels(*online), ElementsAre("阿澈", "桃桃"));
    ASSERT_TRUE(Strip("now_playing"));
    EXPECT_THAT(Strip("now_playing")->lines, ElementsAre("晚风轻轻吹"));
    EXPECT_FALSE(TopPageView(phone));

    Press(*online, "桃桃");
    EXPECT_TRUE(Messaged(
        "onlineListChange",
        {{"userid", "10003"}, {"nickname", "桃桃"}, {"selected", 1}, {"online_status", 1}}));
    online = Strip("online_friends");
    EXPECT_TRUE(online->choices[1].current);
    EXPECT_FALSE(online->choices[0].current);

    const std::size_t pages = phone.pages.Pages().size();
    GoBack(phone);
    RunFrames(10);
    EXPECT_LT(phone.pages.Pages().size(), pages);
    EXPECT_FALSE(Strip("online_friends"));  // The zone that asked for it has gone.

    phone.services.Notify("onlineListShow", {{"online_list", {{{"userid", "10002"}}}}});
    Open("space_note_history_page", Json::object());
    EXPECT_THAT(ShownStrips(phone), testing::IsEmpty());  // A page covers the zone.
    phone.pages.Back();
    RunFrames(10);
    ASSERT_TRUE(Strip("online_friends"));
    Strip("online_friends")->close();
    EXPECT_TRUE(Messaged("onlineListDisappear"));
    EXPECT_FALSE(Strip("online_friends"));

    phone.services.Notify("onlineListShow", {{"online_list", {{{"userid", "10002"}}}}});
    phone.services.Notify("onlineListHid", nullptr);
    EXPECT_FALSE(Strip("online_friends"));
}

// Over the apartment the host draws what the hive asks for: the member card of the room in focus,
// stepped by the arrows, the group's details for a visitor and the friends to invite for an owner
// alone, each until the hive hides it or the user puts it away.
TEST_F(PageViewTest, TheApartmentsPagesShowWhatTheHiveAsksFor) {
    // Nothing shows over another scene than the apartment.
    phone.services.Notify("showGroupUser",
                          {{"userIds", {"10001", "10002"}}, {"index", 1}, {"groupId", "880001"}});
    EXPECT_FALSE(TopPageView(phone));
    phone.pages.OpenScene("HiveScene", {{"groupId", "880001"}, {"applySource", 2}});
    RunFrames(10);
    phone.services.Notify("showGroupUser",
                          {{"userIds", {"10001", "10002"}}, {"index", 1}, {"groupId", "880001"}});
    auto card = TopPageView(phone);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->route, "hive_member_card");
    EXPECT_EQ(card->title, "阿澈");
    EXPECT_THAT(card->lines, ElementsAre("成员 · 小满的公寓 · 第 2/2 间"));
    phone.services.Notify("switchGroupUser", {{"index", 0}});
    EXPECT_EQ(TopPageView(phone)->title, "小满");
    EXPECT_THAT(TopPageView(phone)->lines, ElementsAre("主理人 · 小满的公寓 · 第 1/2 间"));
    Press(*TopPageView(phone), "个人主页");
    RunFrames(10);
    EXPECT_EQ(TopPageView(phone)->route, "profile_page");
    phone.pages.Back();
    RunFrames(10);
    phone.services.Notify("hidGroupUser", nullptr);
    EXPECT_FALSE(TopPageView(phone));

    phone.services.Notify("showGroupDetails",
                          {{"groupId", "880001"}, {"isExpand", false}, {"applySource", 2}});
    EXPECT_FALSE(TopPageView(phone));  // Folded, they are a bar over the rooms.
    const auto details = Strip("hive_group_details");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title, "小满的公寓");
    EXPECT_THAT(details->lines, ElementsAre("2 位成员: 阿澈、小满", "周末一起布置小屋"));
    Press(*details, "申请加入");
    RunFrames(10);
    EXPECT_EQ(TopPageView(phone)->route, "min_group_join_edit_page");
    phone.pages.Back();
    EXPECT_TRUE(RunUntilRecord({{"event", "kMinGroupJoinEditCloseNotification"}}));
    ASSERT_TRUE(Strip("hive_group_details"));
    Strip("hive_group_details")->close();
    EXPECT_FALSE(Strip("hive_group_details"));

    phone.services.Notify("showRecommendUsers", {{"groupId", "880001"}});
    const auto recommended = TopPageView(phone);
    ASSERT_TRUE(recommended);
    EXPECT_EQ(recommended->title, "邀请好友入住");
    EXPECT_THAT(Labels(*recommended), ElementsAre("桃桃", "林间", "星眠"));
    Press(*recommended, "林间");
    EXPECT_EQ(phone.toasts.Shown(phone.Time()), "已邀请林间加入小满的公寓");
    phone.services.Notify("hidRecommendUsers", nullptr);
    EXPECT_FALSE(TopPageView(phone));
}

// The invitation sheet lists the friends who are not in the group; the pick is the answer, and
// back lets the invitation go as a call that failed.
TEST_F(PageViewTest, TheInvitationSheetListsTheFriendsToPick) {
    const auto invite = [] {
        return diorama::NativeManager::SendNativeService(
            "GroupChatInfoService", "inviteToMiniGroup", {{"groupid", "880001"}});
    };
    auto call = invite();
    RunFrames(10);
    auto sheet = TopPageView(phone);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->sheet);
    EXPECT_EQ(sheet->title, "邀请好友加入公寓");
    // The group by its name: not its raw id.
    EXPECT_THAT(sheet->lines, ElementsAre("小满的公寓"));
    EXPECT_THAT(Labels(*sheet), ElementsAre("桃桃", "林间", "星眠"));
    EXPECT_FALSE(call->IsDone());
    Press(*sheet, "星眠");
    EXPECT_TRUE(RunUntil([&] { return call->IsDone(); }));
    EXPECT_EQ(call->Error().code, 0);
    EXPECT_TRUE(RunUntilRecord({{"invited", "10005"}, {"groupid", "880001"}}));
    EXPECT_EQ(phone.toasts.Shown(phone.Time()), "已邀请星眠加入小满的公寓");

    call = invite();
    RunFrames(10);
    phone.pages.Back();
    EXPECT_TRUE(RunUntil([&] { return call->IsDone(); }));
    EXPECT_EQ(call->Error().code, -1);
    EXPECT_FALSE(TopPageView(phone));
}

// The remark page edits the friend's note name and saves it as the server's friend update; the
// search page finds users by what is typed; the avatar editor's page opens the editor's scene.
TEST_F(PageViewTest, ThePagesOfferTheFieldOrTheChoiceOfTheirCall) {
    const PageView remark = Open("remarkFriend_page",
                                 {{"userid", "10003"}, {"nickname", "桃桃"}, {"notename", "桃子"}});
    EXPECT_EQ(remark.field, "给好友起个备注名");
    EXPECT_EQ(remark.typed, "桃子");
    Press(remark, "保存", "桃桃同学");
    EXPECT_TRUE(RunUntilRecord({{"event", "FriendService.modifyFriend"},
                                {"params",
                                 {{"body",
                                   {{"type", 3},
                                    {"userIds", {"10003"}},
                                    {"infos", {{{"friends", {{"notename", "桃桃同学"}}}}}}}}}}}));
    EXPECT_TRUE(RunUntilRecord({{"closed", "remarkFriend_page"}}));
    EXPECT_EQ(phone.toasts.Shown(phone.Time()), "备注已修改");

    PageView search = Open("search_page", Json::object());
    EXPECT_EQ(search.field, "搜索昵称或ID");
    Press(search, "搜索", "小");
    search = *TopPageView(phone);
    EXPECT_EQ(search.result, "找到 2 位用户");
    EXPECT_THAT(search.lines, testing::IsEmpty());
    EXPECT_THAT(Labels(search), ElementsAre("搜索", "小舟 (10007)", "小满 (10008)"));
    Press(search, "搜索", "nobody");
    EXPECT_EQ(TopPageView(phone)->result, "没有找到这个用户");

    // The avatar editor's page says that it stands for the phone's own, whose scene its button
    // opens in its place, with the sprites that the phone's page hands it once.
    const PageView editor = Open("virtual_image_edit_page", Json::object());
    EXPECT_THAT(editor.lines, ElementsAre(HasSubstr("手机自己的形象编辑页")));
    Press(editor, "去换装");
    EXPECT_TRUE(RunUntilRecord({{"closed", "virtual_image_edit_page"}}));
    EXPECT_TRUE(RunUntilRecord(
        {{"scene", "UserAvatarSettings"}, {"params", {{"sex", "2"}, {"isRegister", false}}}}));
    EXPECT_TRUE(RunUntilRecord({{"call", "UnityDressEditService/InitSprite"}}));
}

// The share sheet shows its cover as a picture, not as its path; the moment photo's save answers
// with a toast; a toast goes when a page opens over it.
TEST_F(PageViewTest, TheShareSheetShowsItsCoverAndASaveIsConfirmed) {
    const std::string cover = (phone.Pack() / "host/photos/hills.png").string();
    const PageView sheet = Open("share_sheet", {{"cover", cover}, {"groupId", "880001"}});
    EXPECT_EQ(sheet.picture, cover);
    EXPECT_THAT(sheet.lines, ElementsAre("groupId: 880001"));
    EXPECT_TRUE(PictureBytes(phone, sheet.picture));
    EXPECT_TRUE(PictureBytes(phone, phone.Web().Url("host/photos/hills.png")));
    EXPECT_FALSE(PictureBytes(phone, phone.Web().Url("../CMakeCache.txt")));
    EXPECT_FALSE(PictureBytes(phone, "/nowhere.png"));
    phone.pages.Back();
    RunFrames(10);

    phone.services.Notify("saveMomentsShoot", {{"path", cover}, {"userid", "10001"}});
    EXPECT_EQ(phone.toasts.Shown(phone.Time()), "已保存");
    Open("space_note_history_page", Json::object());
    EXPECT_EQ(phone.toasts.Shown(phone.Time()), std::nullopt);
}

}  // namespace
}  // namespace host

/*
 * Calls the host's services on a chat held in its Init state, and checks each reply along with the
 * component that the call writes. StartPrivateChat comes first in most tests, as stored actions
 * and typing are refused until the chat has a start record. Payloads may arrive as JSON or as text
 * holding JSON, and a field of the wrong kind is refused before anything changes. The results land
 * in components of the chat object and its children, and for friend updates in MyApp's fire record
 * and the log console.
 */
#include "features/chat/service/net_msg_ability.h"

#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/components.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"
#include "support/chat/chat_test.h"
#include "widgets/debug/debug_ui_panel.h"

namespace diorama {
namespace {

/// The host service with the chat held in its Init state: the host's page starts nothing.
class ChatServiceTest : public test::ChatTest {
protected:
    // Hold comes before OpenChat, so the chat is already held when it reaches Init. The size can
    // be set so that a derived fixture may try another screen.
    explicit ChatServiceTest(int width = 1080, int height = 2400) : ChatTest(width, height) {
        Hold();
        OpenChat();
    }

    // Looked up afresh on each call, so no test holds on to the component of an older chat.
    static Ref<ChatIMOfflineDataComponent> Offline() {
        return Chat()->GetComp<ChatIMOfflineDataComponent>();
    }
};

// A payload without a usable record or camera parameter is still answered Ok, but with 10, which
// no real share can be. Ok alone therefore does not show that a framing was found.
TEST_F(ChatServiceTest, FramingsAnswerTheShareOfTheScreenThatTheChatTakes) {
    const struct {
        const char* action;
        host::Json payload;
        double reply;
    } cases[] = {
        {"StartPrivateChat", StartRecord("10002", 0), 0.58},
        {"StartPrivateChat", StartRecord("10002", 7), 0.36945814},
        {"StartPrivateChat", "", 10},
        {"StartPrivateChat", nullptr, 10},
        {"StartPrivateChat", {{"privateChatId", "10002"}}, 10},
        {"ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 1}}}}, 0.32},
        {"ChangePrivateChatCameraFov", host::Dump({{"cameraParam", {{"cameraFovType", 4}}}}),
         0.5788177},
        {"ChangePrivateChatCameraFov", host::Json::object(), 10},
        {"ChangePrivateChatCameraFov", "null", 10},
    };
    for (const auto& each : cases) {
        // The cases run on one chat in turn, so each reply must depend on its own payload and not
        // on the framing before.
        const host::Reply reply = Service(each.action, each.payload);
        EXPECT_TRUE(reply.Ok()) << each.action << " " << each.payload;
        EXPECT_NEAR(reply.result.get<double>(), each.reply, 1e-6)
            << each.action << " " << each.payload;
    }
}

// A screen as wide as it is high, which none of the framing profiles covers.
class SquareScreenTest : public ChatServiceTest {
protected:
    SquareScreenTest() : ChatServiceTest(1080, 1080) {}
};

// The types that give different shares on the tall screen, such as 0.32 for type 1, all come down
// to one value here.
TEST_F(SquareScreenTest, NoProfileFitsSoEveryFramingAnswersTheDefault) {
    for (int type = 0; type <= 4; ++type) {
        const host::Reply reply =
            Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", type}}}});
        EXPECT_NEAR(reply.result.get<double>(), 0.36945814, 1e-6) << type;
    }
}

// Later records replace the first without marking the component dirty, so whatever listens for a
// start runs once.
TEST_F(ChatServiceTest, OnlyTheFirstStartRecordIsAnnouncedAndALaterOneReplacesIt) {
    Service("StartPrivateChat", StartRecord("10002"));
    const auto start = Chat()->GetComp<ChatIMStartInfoDataComponent>();
    // Kept to compare identity: the second record has the same contents, so only a different
    // object shows that it was replaced.
    const auto first = start->Value();
    // The friend's avatar shows that the first announcement has been handled; before that, a dirty
    // flag would say nothing about the second call.
    ASSERT_TRUE(RunUntil([] { return Child("PrivateChatAvatarFriend") != nullptr; }));
    Service("StartPrivateChat", StartRecord("10002"));
    EXPECT_NE(start->Value(), first);
    EXPECT_FALSE(start->IsDirty());
}

TEST_F(ChatServiceTest, StoredActionsNeedTheChatToHaveStarted) {
    // Nothing to keep: the flag is set even before the start.
    for (const host::Json& none : {host::Json(""), host::Json("[]"), host::Json(nullptr)}) {
        // Reset before each payload, or the flag set by the one before would make this one pass.
        Offline()->receiveOfflineMsg = false;
        EXPECT_TRUE(Service("PlayPrivateChatEvent", none).Ok()) << none;
        EXPECT_TRUE(Offline()->receiveOfflineMsg) << none;
    }
    // Reset once more, so that the refused calls below can be seen to leave it alone.
    Offline()->receiveOfflineMsg = false;
    const host::Json actions = host::Json::array(
        {{{"senderUserId", "10001"}, {"itemId", "m1"}, {"assetId", "399000000000000002"}}});
    // Real actions need the friend's id from the start record, so without one the call fails and
    // does not set the flag.
    EXPECT_FALSE(Service("PlayPrivateChatEvent", host::Dump(actions)).Ok());
    EXPECT_FALSE(Offline()->receiveOfflineMsg);
    // Broken JSON fails as well, unlike a payload that is merely without actions.
    EXPECT_FALSE(Service("PlayPrivateChatEvent", "[{").Ok());
    EXPECT_FALSE(Offline()->receiveOfflineMsg);
    EXPECT_TRUE(Offline()->OfflineMsgList.empty());
}

// Each kept action is filed under the friend's id from the start record, 10002, although the
// payload names 10001 as sender. Its kind comes from the catalogue entry for the asset.
TEST_F(ChatServiceTest, StoredActionsBecomeTheFriendsButForBackgrounds) {
    Service("StartPrivateChat", StartRecord("10002"));
    const struct {
        const char* assetId;
        ChatResType kind;
    } kinds[] = {
        {"344953892775342081", ChatResType::Emotional},  // An emotion.
        {"320000000000000301", ChatResType::Passive},    // One that the chat plays by itself.
        {"320000000000000307", ChatResType::Hurry},
        {"203894894882910209", ChatResType::Pose},       // A posture.
        {"130200100000000003", ChatResType::Pose},       // A prop with one seat,
        {"130200100000000001", ChatResType::Together},   // two,
        {"130200100000000002", ChatResType::ErrorType},  // and three.
        {"1", ChatResType::ErrorType},                   // Not in the catalogue.
    };
    // One action for each row, in the same order, so the kept list can be compared by index.
    host::Json actions = host::Json::array();
    for (const auto& each : kinds) {
        actions.push_back({{"senderUserId", "10001"}, {"itemId", "m"}, {"assetId", each.assetId}});
    }
    // Added last, so leaving it out shifts no other entry: nine actions go in and eight are kept.
    actions.push_back(
        {{"senderUserId", "10002"}, {"itemId", "bg"}, {"assetId", "399000000000000005"}});
    EXPECT_TRUE(Service("PlayPrivateChatEvent", actions).Ok());
    const auto& list = Offline()->OfflineMsgList;
    // Assets of an unknown or unsupported kind stay in the list as ErrorType; only the background
    // is left out.
    ASSERT_EQ(list.size(), std::size(kinds));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->userId, "10002");
        EXPECT_EQ(list[i]->eventId, kinds[i].assetId);
        EXPECT_EQ(list[i]->assetInfo.assetId, kinds[i].assetId);
        EXPECT_EQ(list[i]->ResType(), kinds[i].kind) << kinds[i].assetId;
        // Only emotions are marked disposable; poses, shared poses and the kinds the chat plays by
        // itself are not.
        EXPECT_EQ(list[i]->disposable, kinds[i].kind == ChatResType::Emotional) << kinds[i].assetId;
    }
    EXPECT_TRUE(Offline()->receiveOfflineMsg);
    TakeErrors();  // The catalogue's report of the unknown id, if it makes one.
}

TEST_F(ChatServiceTest, TheFriendsTypingIsANewRecordEachTime) {
    // Refused before the start, when there is no friend to name as the one typing.
    EXPECT_FALSE(Service("ChatInputStateChange", {{"actionType", "QX:TxtMsg"}}).Ok());
    Service("StartPrivateChat", StartRecord("10002"));
    const auto input = Chat()->GetComp<ChatIMInputMsgInfoDataComponent>();
    const struct {
        const char* actionType;
        ChatInputState state;
    } cases[] = {{"QX:TxtMsg", ChatInputState::Type},    {"QX:VcMsg", ChatInputState::Voice},
                 {"QX:PhotoMsg", ChatInputState::Photo}, {"QX:ImgMsg", ChatInputState::Image},
                 {"QX:End", ChatInputState::Free},       {"QX:Other", ChatInputState::Free},
                 {"QX:Other", ChatInputState::Free}};
    // Holding the last record keeps it alive, so a new one cannot get the same address and pass
    // for the old.
    Ref<ChatInputStateChangeInfo> last;
    for (const auto& each : cases) {
        Service("ChatInputStateChange", {{"actionType", each.actionType}});
        ASSERT_TRUE(input->Value());
        // The last two cases send the same type and give the same state, yet a new record is still
        // expected, so a repeated message counts as a change.
        EXPECT_NE(input->Value(), last) << each.actionType;
        // A type that is not known reads as Free, just as the end message does.
        EXPECT_EQ(input->Value()->actionType, each.state) << each.actionType;
        EXPECT_EQ(input->Value()->userId, "10002");
        last = input->Value();
    }
}

// A payload is refused as a whole. The second case has a good privateChatId beside a bad
// accountState, and still no start record is made.
TEST_F(ChatServiceTest, AFieldOfAnotherKindIsRefusedAndChangesNothing) {
    const auto start = Chat()->GetComp<ChatIMStartInfoDataComponent>();
    // Each problem opens with the path to the field, through objects by name and through arrays by
    // index, as in [0].assetId.
    const struct {
        const char* action;
        host::Json payload;
        const char* problem;
    } cases[] = {
        {"StartPrivateChat", {{"privateChatId", 10002}}, "privateChatId: expected a text, found"},
        {"StartPrivateChat",
         {{"privateChatId", "10002"}, {"chatFriend", {{"accountState", "0"}}}},
         "chatFriend.accountState: expected a whole number, found \"0\""},
        {"ChangePrivateChatCameraFov",
         {{"cameraParam", {{"cameraFovType", 1.5}}}},
         "cameraParam.cameraFovType: expected a whole number, found 1.5"},
        {"ChangePrivateChatCameraFov",
         {{"cameraParam", {{"cameraFovType", 1}, {"keyboardHeight", "816"}}}},
         "cameraParam.keyboardHeight: expected a number"},
        {"PlayPrivateChatEvent", host::Json::array({{{"assetId", 320000000000000201}}}),
         "[0].assetId: expected a text"},
        {"PlayPrivateChatEvent", host::Json::array({{{"count", true}}}),
         "[0].count: expected a whole number, found true"},
        {"PrivateChatBackgroundAction", {{"bgId", true}}, "bgId: expected a text, found true"},
        {"ChatInputStateChange", {{"actionType", 1}}, "actionType: expected a text, found 1"},
    };
    for (const auto& each : cases) {
        const host::Reply reply = Service(each.action, each.payload);
        // The stored actions get this code although the chat has not started, so a wrong field is
        // reported ahead of the missing start.
        EXPECT_EQ(reply.code, host::Reply::kUnreadable) << each.action << " " << each.payload;
        // Only the start is compared, as some of the messages go on to quote the value that was
        // found.
        EXPECT_THAT(reply.msg, testing::StartsWith(each.problem)) << each.action;
    }
    EXPECT_FALSE(start->Value());
    EXPECT_TRUE(Offline()->OfflineMsgList.empty());
}

// Works without a start record, as the background belongs to a child object that is there from the
// moment the chat opens.
TEST_F(ChatServiceTest, OnlyAnImBackgroundIsNoted) {
    const auto background =
        Child("ChatIMBackgroundCObject")->GetComp<ChatIMBackgroundDataComponent>();
    Service("PrivateChatBackgroundAction", {{"bgId", "399100000000000002"}});
    EXPECT_EQ(background->Value(), "399100000000000002");
    Service("PrivateChatBackgroundAction", {{"bgId", "399000000000000002"}});  // No background.
    Service("PrivateChatBackgroundAction", {{"bgId", "1"}});                   // Unknown.
    // Refused ids leave the last good background in place and do not clear it.
    EXPECT_EQ(background->Value(), "399100000000000002");
    // These two are answered Ok whatever they carry, here a null and a plain text.
    EXPECT_TRUE(Service("ChatShowDoWhat", nullptr).Ok());
    EXPECT_TRUE(Service("ChatClearDoWhat", "x").Ok());
}

// The record is compared by identity: an update that should not count must leave the same object
// in place. The console hears more than the record does, as it also logs updates of this friend
// that change nothing.
TEST_F(ChatServiceTest, AFriendUpdateReachesTheRecordOnlyForThisChatsFriend) {
    // A developer's log console, open over the chat, hears of each fire status.
    const auto console = MyApp::UI()->Open<DebugUIPanel>();
    RunFrames(2);
    Service("StartPrivateChat", StartRecord("10002"));
    // The first record arrives some frames after the start, and the updates below are measured
    // against it.
    ASSERT_TRUE(RunUntil([] { return MyApp::FireInfoData()->Value() != nullptr; }));
    const auto first = MyApp::FireInfoData()->Value();
    Do("fire", {{"userid", "10003"}, {"fire_status", "3"}});
    // A change that must not come cannot be waited for, so a few frames are run to give a wrong
    // one time to show.
    RunFrames(3);
    EXPECT_EQ(MyApp::FireInfoData()->Value(), first);
    Do("fire", {{"userid", "10002"}, {"fire_status", "2"}});  // Nothing changed.
    RunFrames(3);
    EXPECT_EQ(MyApp::FireInfoData()->Value(), first);
    // This update leaves the record as it was too, but still adds a line to the log.
    Do("fire", {{"userid", "10002"}, {"fire_status", "3"}, {"background_img3d", ""}});
    RunFrames(3);
    EXPECT_EQ(MyApp::FireInfoData()->Value(), first);
    Do("fire",
       {{"userid", "10002"}, {"fire_status", "4"}, {"background_img3d", "399100000000000002"}});
    // Status and background have both changed, so here a new record is due and can be waited for.
    ASSERT_TRUE(RunUntil([&] { return MyApp::FireInfoData()->Value() != first; }));
    EXPECT_EQ(MyApp::FireInfoData()->Value()->FireStatus, "4");
    EXPECT_EQ(MyApp::FireInfoData()->Value()->BackgroundImg3dAssetId, "399100000000000002");

    // The chat's start and each update of its friend, at local time (noon); not 10003's.
    const auto text = console->View<DebugUIPanelView>()->viewRef->InputTxt->GetText();
    // Each line is appended after a line break, so the first piece is empty.
    auto lines = base::Split(text, '\n');
    // The empty piece, the start and the friend's three updates with status 2, 3 and 4 make five;
    // a line for 10003 would make it six.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    // With the empty piece gone, index 0 is the start and index 3 the last update.
    lines.erase(lines.begin());
    // The start logs the status and background from the friend's first record, in a wording of its
    // own that differs from that of later updates.
    EXPECT_EQ(lines[0], "[12:00:00] 进入私聊火苗状态值为：2 , 当前的背景ID为：399100000000000001");
    EXPECT_EQ(lines[3],
              "[12:00:00] 好友服务监听的火苗状态值为：4 , 当前的背景ID为：399100000000000002");
}

}  // namespace
}  // namespace diorama

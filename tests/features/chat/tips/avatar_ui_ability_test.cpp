/*
 * Tests the tips over the avatars: when they open and close, and where their buttons lead. The
 * ability keeps indicators and bubbles in two maps keyed by user id, where 10001 is the user and
 * 10002 the default friend. The tests open tips directly on the ability, then change the camera's
 * framing, send page messages, destroy the chat or press a tip's button. Results are read from the
 * two maps and from the phone's journal, which records page pushes and scene openings.
 */
#include "features/chat/tips/avatar_ui_ability.h"

#include "entity/entity.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/components.h"
#include "features/chat/tips/avatar_indicate_tip.h"
#include "features/chat/tips/bubble_tip.h"
#include "services/data/data_center.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatTipsTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        RunFrames(3);
    }

    static Ref<ChatIMAvatarUIAbility> Tips() { return Chat()->GetAbility<ChatIMAvatarUIAbility>(); }
    // Null when that user has no open indicator, so callers assert on the result before using it.
    static Ref<CSOIMAvatarIndicateTip> Indicator(const std::string& uid) {
        const auto found = Tips()->AvatarIndicates().find(uid);
        return found == Tips()->AvatarIndicates().end() ? nullptr : found->second;
    }
    /// Both avatars' indicators and the friend's bubble.
    static void OpenAll(const std::string& friendId = "10002") {
        Tips()->OpenAvatarIndicate(friendId);
        Tips()->OpenAvatarIndicate("10001");
        Tips()->OpenAvatarBubbleTip(false, "hello", "", nullptr);
    }
    // Sums both maps: after OpenAll that is two indicators and one bubble, so 3.
    static std::size_t OpenCount() {
        return Tips()->AvatarIndicates().size() + Tips()->BubbleTips().size();
    }

    /// The last page pushed, as {"routePath", "params"}, or null.
    host::Json Pushed() {
        // The journal keeps earlier pushes, so this shows a new one only if something was pushed
        // since the last look.
        const auto calls = phone.journal.Find({{"call", "PageRouterService/push"}});
        return calls.empty() ? host::Json() : calls.back()["params"];
    }
};

TEST_F(ChatTipsTest, OnlyTheNormalFramingKeepsTheTipsOpen) {
    const struct {
        int type;
        bool kept;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}};
    for (const auto& [type, kept] : cases) {
        SCOPED_TRACE(type);
        OpenAll();
        // From the third case on, the framing last asked for is already a different one than the
        // normal, and the tips still open. It is the change of framing that closes them, not the
        // framing itself.
        ASSERT_EQ(OpenCount(), 3u);
        Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", type}}}});
        RunFrames(2);
        EXPECT_EQ(OpenCount(), kept ? 3u : 0u);
        // Type 0 leaves its three tips open; clearing them lets the next case count from zero.
        Tips()->ClearAllUI();
    }
    // Going back to the normal framing reopens nothing.
    OpenAll();
    // Type 1 closes the tips and type 0 follows before any frame has run, so a reopening by the
    // second call would show in the count.
    Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 1}}}});
    Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 0}}}});
    RunFrames(2);
    EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(ChatTipsTest, TheHostsPageTapAndTheChatsEndCloseEveryTip) {
    OpenAll();
    phone.pages.SendMessage("clickNaRect", nullptr);
    RunFrames(3);
    EXPECT_EQ(OpenCount(), 0u);

    OpenAll();
    // Taken before the chat is destroyed, as Tips() goes through Chat(). The nodes are collected
    // beforehand too, because the maps are empty afterwards.
    const auto tips = Tips();
    std::vector<Ref<engine::Node>> nodes;
    for (const auto& [uid, tip] : tips->AvatarIndicates()) nodes.push_back(tip->GetNode());
    for (const auto& [uid, tip] : tips->BubbleTips()) nodes.push_back(tip->GetNode());
    Chat()->Destroy();
    RunFrames(3);
    EXPECT_EQ(tips->AvatarIndicates().size() + tips->BubbleTips().size(), 0u);
    // Without this count, an empty list would let the loop below pass with nothing checked.
    ASSERT_EQ(nodes.size(), 3u);
    for (const auto& node : nodes) EXPECT_TRUE(node->Destroyed());
}

TEST_F(ChatTipsTest, TheFriendsButtonsOpenTheProfileTheNoteNameAndTheZone) {
    Tips()->OpenAvatarIndicate("10002");
    const auto tip = Indicator("10002");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Uid(), "10002");

    tip->OnBtnClothClick();  // Not the friend's.
    RunFrames(2);
    EXPECT_TRUE(Pushed().is_null());

    tip->OnBtnHomeClick();
    RunFrames(2);
    EXPECT_EQ(Pushed(),
              host::Json::parse(R"({"routePath": "profile_page", "params": {"userid": "10002"}})"));
    phone.pages.Back();
    RunFrames(3);

    tip->OnBtnSpaceClick();
    // The zone opens as a scene, not as a pushed page, so it is looked for under another key.
    ASSERT_TRUE(RunUntilRecord({{"scene", "SpaceScene"}}));
    const auto scene = phone.journal.Find({{"scene", "SpaceScene"}}).back();
    EXPECT_EQ(scene["params"]["userId"], "10002");
    EXPECT_EQ(scene["params"]["cameraFovType"], 1);
}

TEST_F(ChatTipsTest, TheNoteNamePageNeedsTheRecordAndClosesEveryTipFromItsOwnButton) {
    // A friend with a note name, whose record the chat has fetched.
    OpenChat({{"userId", "10003"}, {"previousPage", "PagePrivateLetterChat"}});
    // SetUp has left a chat with another friend running, which could satisfy UntilChatting by
    // itself. Waiting for friend 10003 first makes sure the new chat is meant; the null check
    // covers the moment between the two.
    ASSERT_TRUE(RunUntil([] {
        const auto chat = Chat();
        return chat && chat->GetComp<ChatIMStartInfoDataComponent>()->FriendId() == "10003";
    }));
    ASSERT_TRUE(UntilChatting());
    OpenAll("10003");
    const auto tip = Indicator("10003");
    ASSERT_TRUE(tip);
    // The local reference keeps the tip alive while its own handler removes it from the map.
    tip->OnBtnEditClick();  // Closes itself while it runs.
    RunFrames(2);
    const auto pushed = Pushed();
    EXPECT_EQ(pushed["routePath"], "remarkFriend_page");
    EXPECT_EQ(pushed["params"]["userid"], "10003");
    EXPECT_EQ(pushed["params"]["notename"], "桃子");
    EXPECT_EQ(OpenCount(), 0u);
    phone.pages.Back();
    RunFrames(3);

    // Without the record nothing opens, and the tips stay.
    OpenAll("10003");
    // The edit button's push is already in the journal, so only an unchanged count proves that
    // nothing new was opened.
    const std::size_t before = phone.journal.Find({{"call", "PageRouterService/push"}}).size();
    Tips()->GoToReMark("99999");
    RunFrames(2);
    EXPECT_EQ(phone.journal.Find({{"call", "PageRouterService/push"}}).size(), before);
    EXPECT_EQ(OpenCount(), 3u);
}

TEST_F(ChatTipsTest, TheUsersButtonsOpenTheAvatarEditorAndTheOwnZone) {
    Tips()->OpenAvatarIndicate("10001");
    const auto tip = Indicator("10001");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->IsMe());
    tip->OnBtnClothClick();
    RunFrames(2);
    // The editor gets empty parameters, whereas the profile and note name pages are told a user
    // id.
    EXPECT_EQ(Pushed(),
              host::Json::parse(R"({"routePath": "virtual_image_edit_page", "params": {}})"));
    phone.pages.Back();
    RunFrames(3);
    tip->OnBtnSpaceClick();
    ASSERT_TRUE(RunUntilRecord({{"scene", "SpaceScene"}}));
    EXPECT_EQ(phone.journal.Find({{"scene", "SpaceScene"}}).back()["params"]["userId"], "10001");
}

}  // namespace
}  // namespace diorama

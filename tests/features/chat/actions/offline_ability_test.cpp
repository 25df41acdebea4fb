/*
 * Drives a private chat from both sides and checks what reaches the friend's avatar and the
 * offline data: how long a status keeps the friend online, which stored action is replayed, when
 * the greeting plays and what typing does to the current motion. A test opens the chat, sends
 * events through Do or Service, runs frames, then looks for an asset id in the avatar's motion.
 * Events take a few frames to show, so the frames must come before the checks.
 */
#include "features/chat/actions/offline_ability.h"

#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "space/interaction/avatar_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatOnlineTest : public test::ChatTest {
protected:
    // Stores the actions before opening the chat, so that they are already there when it starts.
    // With the default empty array there is nothing to replay. It returns void because ASSERT_TRUE
    // needs that.
    void Start(const host::Json& stored = host::Json::array()) {
        Do("chat_store", {{"userid", "10002"}, {"actions", stored}});
        OpenChat();
        ASSERT_TRUE(UntilChatting());
        RunFrames(3);
    }

    // Needs the friend's avatar to exist, so call it after the chat state has been reached.
    static bool FriendPlays(const char* assetId) {
        return Child("PrivateChatAvatarFriend")
                   ->GetComp<AvatarMotionComponent>()
                   ->Motion()
                   .Find(assetId) != nullptr;
    }

    static host::Json Stored(const char* assetId) {
        return {{"senderUserId", "10002"}, {"itemId", assetId}, {"assetId", assetId}};
    }

    static constexpr char kHello[] = "320000000000000308";
};

TEST_F(ChatOnlineTest, EachStatusRestartsTheOfflinePeriod) {
    Start();
    const auto offline = Chat()->GetComp<ChatIMOfflineDataComponent>();
    offline->OfflineSeconds = 3;
    Do("chat_status");
    RunSeconds(2);
    Do("chat_status");
    RunSeconds(2.5);
    EXPECT_TRUE(offline->FriendOnline);  // 4.5 s after the first, 2.5 s after the second.
    // Now 3.5 s have passed since the second status, more than the 3 s set above.
    RunSeconds(1);
    EXPECT_FALSE(offline->FriendOnline);
}

// The emotion at the head of the list does not count as a pose, so the first pose is chosen by
// kind and not by place alone.
TEST_F(ChatOnlineTest, StoredActionsReplayTheirFirstPose) {
    // An emotion, a pose P, a pose Q and an IM background: P plays, Q does not.
    Start({Stored("320000000000000201"), Stored("320000000000000101"), Stored("320000000000000102"),
           Stored("399000000000000005")});
    EXPECT_TRUE(FriendPlays("320000000000000101"));
    EXPECT_FALSE(FriendPlays("320000000000000102"));
    EXPECT_EQ(Chat()->GetComp<ChatIMOfflineDataComponent>()->OfflineMsgList.size(), 3u);
}

TEST_F(ChatOnlineTest, AFriendOnlineBeforeTheChatIsGreetedOnceOnlyEmotionsAreStored) {
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10002"));
    Do("chat_status");  // Before the Chat state: online, but no greeting yet.
    RunFrames(2);
    EXPECT_TRUE(Chat()->GetComp<ChatIMOfflineDataComponent>()->FriendOnline);
    ASSERT_TRUE(UntilChatting());
    RunFrames(3);
    EXPECT_FALSE(FriendPlays(kHello));
    // Being online was not enough above: the greeting comes once the stored list has arrived, and
    // this one holds no pose.
    Service("PlayPrivateChatEvent", host::Json::array({Stored("320000000000000201")}).dump());
    EXPECT_TRUE(RunUntil([] { return FriendPlays(kHello); }, 10));
}

TEST_F(ChatOnlineTest, TheSharedPropHoldsTheGreetingBack) {
    Start();
    Do("chat_action", {{"from", "me"}, {"assetId", "130200100000000031"}});
    ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") != nullptr; }));
    Do("chat_status");
    RunFrames(3);
    EXPECT_FALSE(FriendPlays(kHello));
    // The greeting is not waiting to start either: the friend's avatar has no passive data set.
    EXPECT_EQ(Child("PrivateChatAvatarFriend")
                  ->GetComp<ChatIMAvatarPassiveDataComponent>()
                  ->CurrentData(),
              nullptr);
}

TEST_F(ChatOnlineTest, TypingComesAndGoesAndAVoiceMessageOnTheSharedPropReturnsToIt) {
    Start();
    Do("chat_action", {{"from", "friend"}, {"assetId", "320000000000000102"}});
    RunFrames(3);
    Do("chat_typing", {{"actionType", "QX:TxtMsg"}});
    RunFrames(3);
    EXPECT_TRUE(FriendPlays("320000000000000302"));
    Do("chat_typing", {{"actionType", "QX:End"}});
    RunFrames(3);
    EXPECT_FALSE(FriendPlays("320000000000000302"));
    // The pose from before the typing comes back by itself, with no new action sent.
    EXPECT_TRUE(FriendPlays("320000000000000102"));

    Do("chat_action", {{"from", "me"}, {"assetId", "130200100000000031"}});
    ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") != nullptr; }));
    Do("chat_typing", {{"actionType", "QX:VcMsg"}});
    RunFrames(3);
    const auto pal = Child("PrivateChatAvatarFriend");
    EXPECT_EQ(pal->GetComp<ChatIMAvatarPassiveDataComponent>()->CurrentData()->pId, 9003);
    Do("chat_typing", {{"actionType", "QX:End"}});
    RunFrames(3);
    EXPECT_FALSE(FriendPlays("320000000000000303"));
    // The end of the typing takes away the typing motion alone and leaves the shared prop
    // standing.
    EXPECT_NE(Child("DoubleFurniture"), nullptr);
}

}  // namespace
}  // namespace diorama

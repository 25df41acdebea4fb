/*
 * Sends message envelopes through the simulated phone and checks what the two avatars play and
 * whether the friend counts as online. The user is 10001 and the friend 10002, and the open
 * conversation is known by the friend's id as its target. The object name decides the handling,
 * and the sender decides which avatar is affected. Cases run one after another in the same chat,
 * so what one leaves behind is cleared before it can pass for the result of the next.
 */
#include "features/chat/actions/im_ability.h"

#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "space/interaction/avatar_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatIMTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        Service("PlayPrivateChatEvent", "[]");
        RunFrames(3);
    }

    // The frames give the message time to reach the avatars before a test looks.
    void Im(const host::Json& envelope) {
        phone.SendIm(envelope);
        RunFrames(3);
    }

    // Content may be an object or a string holding JSON text; the cases use both forms.
    static host::Json Action(const char* objectName, const char* sender, const char* target,
                             host::Json content) {
        return {{"objectName", objectName},
                {"senderUserId", sender},
                {"targetId", target},
                {"conversationType", 1},
                {"content", std::move(content)}};
    }

    /// The asset the avatar was last told to play, which the test then forgets.
    static std::string Played(const char* avatar) {
        const auto state = Child(avatar)->GetComp<ChatIMAvatarAniStateDataComponent>();
        // Reading also clears the value. Otherwise a case that should play nothing would still see
        // the asset of the case before.
        return std::exchange(state->AssetId, "");
    }

    static constexpr char kMe[] = "PrivateChatAvatarMe";
    static constexpr char kFriend[] = "PrivateChatAvatarFriend";
};

TEST_F(ChatIMTest, ActionsPlayOnTheSendersAvatarAndPokesOnTheOtherOne) {
    const host::Json clap = {{"itemId", "c1"}, {"assetId", "320000000000000201"}};
    const host::Json poke = {{"itemId", "p1"}, {"assetId", "pokeMessage"}};
    const host::Json friendsPoke = {{"itemId", "pokeMessage"}, {"assetId", "pokeMessage"}};
    const host::Json flinch = "320000000000000306";  // The asset of pid 603008.
    struct Case {
        const char* what;
        host::Json envelope;
        std::string me, pal;  ///< What each avatar plays; "" for nothing.
    };
    // An ordinary action plays on its sender's avatar, whether its content is an object or text.
    // Messages for target 10003, without a sender, with broken JSON or with menu type 16 play
    // nothing. The user's poke makes the friend flinch: the envelope says "pokeMessage", but what
    // plays is the asset of the poke animation. The friend's stored poke plays nothing, while a
    // QX:poke naming 10001 as receiver makes the user's avatar flinch.
    const Case cases[] = {
        {"the user's action", Action("QX:ActiveAction", "10001", "10002", clap),
         "320000000000000201", ""},
        {"the friend's action", Action("QX:ActiveAction", "10002", "10002", clap), "",
         "320000000000000201"},
        {"as text", Action("QX:ActiveAction", "10002", "10002", clap.dump()), "",
         "320000000000000201"},
        {"another conversation", Action("QX:ActiveAction", "10003", "10003", clap), "", ""},
        {"menu type 16",
         Action("QX:ActiveAction", "10002", "10002",
                {{"itemId", "c2"}, {"assetId", "320000000000000201"}, {"menuType", 16}}),
         "", ""},
        {"no JSON", Action("QX:ActiveAction", "10002", "10002", "{oops"), "", ""},
        {"no sender",
         {{"objectName", "QX:ActiveAction"},
          {"targetId", "10002"},
          {"conversationType", 1},
          {"content", clap}},
         "",
         ""},
        {"the user's poke", Action("QX:NotStoredActiveAction", "10001", "10002", poke), "", flinch},
        {"the friend's poke", Action("QX:NotStoredActiveAction", "10002", "10002", friendsPoke), "",
         ""},
        {"WhatsUp by name", Action("QX:WhatsUp", "10002", "10002", clap), "", ""},
        {"a poke message", Action("QX:poke", "10002", "10002", {{"receiver", "10001"}}),
         "320000000000000306", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Im(each.envelope);
        EXPECT_EQ(Played(kMe), each.me);
        EXPECT_EQ(Played(kFriend), each.pal);
    }
    // The friend's avatar still holds the event of the user's poke, with the item id from its
    // envelope, because the cases after it leave that data alone.
    const auto poked = Child(kFriend)->GetComp<ChatIMAvatarEmotionDataComponent>()->CurrentData();
    ASSERT_TRUE(poked);
    EXPECT_EQ(poked->pId, ChatIMNetIMMsgAbility::kPokePid);
    EXPECT_TRUE(poked->defaultAnimation);
    EXPECT_EQ(poked->itemId, "p1");
}

TEST_F(ChatIMTest, OnlyTheFriendsPassiveActionOneAndAnyStatusBringTheFriendOnline) {
    const auto offline = Chat()->GetComp<ChatIMOfflineDataComponent>();
    struct Case {
        const char* what;
        host::Json envelope;
        bool online;
    };
    // A passive action needs both the friend as its sender and the type "1", given as a string. A
    // conversation status needs neither: the last one comes from the user and is written out by
    // hand, because Action always adds content.
    const Case cases[] = {
        {"the user's passive action",
         Action("QX:PassiveAction", "10001", "10002", {{"actionType", "1"}}), false},
        {"the friend's passive action 0",
         Action("QX:PassiveAction", "10002", "10002", {{"actionType", "0"}}), false},
        {"the friend's passive action 1",
         Action("QX:PassiveAction", "10002", "10002", {{"actionType", "1"}}), true},
        {"the user's status, without content",
         {{"objectName", "QX:ConversationStatus"},
          {"senderUserId", "10001"},
          {"targetId", "10002"},
          {"conversationType", 1}},
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case starts offline; without this the last case would pass on the result of the one
        // before it.
        offline->FriendOnline = false;
        Im(each.envelope);
        EXPECT_EQ(offline->FriendOnline, each.online);
    }
}

}  // namespace
}  // namespace diorama

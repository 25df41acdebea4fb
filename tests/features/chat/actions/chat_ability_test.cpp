/*
 * Sends chat actions by asset id, as the user or as the friend, and checks which component
 * receives each. SetUp starts the chat and plays its opening event, and Send runs a few frames so
 * that an action has been handled before a test looks. Most kinds land on an avatar's component,
 * some on the chat object, and an action for two reaches both avatars and the chat object.
 */
#include "features/chat/actions/chat_ability.h"

#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatAbilityTest : public test::ChatTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // avatars being there.
        ASSERT_TRUE(StartChatting());
        Service("PlayPrivateChatEvent", "[]");
        RunFrames(3);
    }

    void Send(const char* from, const char* assetId) {
        Do("chat_action", {{"from", from}, {"assetId", assetId}});
        RunFrames(3);
    }
};

TEST_F(ChatAbilityTest, EachKindGoesToItsComponent) {
    const auto me = Child("PrivateChatAvatarMe");
    Send("me", "320000000000000201");
    EXPECT_TRUE(me->GetComp<ChatIMAvatarEmotionDataComponent>()->CurrentData());
    Send("me", "320000000000000102");
    EXPECT_TRUE(me->GetComp<ChatIMAvatarPosDataComponent>()->CurrentData());
    // The active type follows the latest action: Pose here, after the emotion sent before it, and
    // Together at the end of the test.
    EXPECT_EQ(me->GetComp<ChatIMAvatarActiveResType>()->Value, ChatResType::Pose);
    // The hurry is kept on the chat object, and played by nobody.
    Send("me", "320000000000000307");
    const auto& hurry = Chat()->GetComp<ChatIMAniHurryDataComponent>()->Data();
    ASSERT_TRUE(hurry);
    EXPECT_EQ(hurry->assetInfo.assetId, "320000000000000307");
    // Three seats are no action.
    Send("me", "130200100000000002");
    EXPECT_EQ(me->GetComp<ChatImAvatarTogetherDataComponet>()->CurrentData(), nullptr);
    EXPECT_EQ(Child("DoubleFurniture"), nullptr);
    // Two seats: one event, shared by both avatars and the chat object.
    Send("me", "130200100000000001");
    const auto& together = me->GetComp<ChatImAvatarTogetherDataComponet>()->CurrentData();
    ASSERT_TRUE(together);
    // Raw pointers are compared because an equal copy wouldn't do: both avatars must hold the very
    // same event.
    EXPECT_EQ(Child("PrivateChatAvatarFriend")
                  ->GetComp<ChatImAvatarTogetherDataComponet>()
                  ->CurrentData()
                  .get(),
              together.get());
    EXPECT_EQ(Chat()->GetComp<ChatIMAniTogetherDataComponent>()->Data().get(), together.get());
    EXPECT_EQ(me->GetComp<ChatIMAvatarActiveResType>()->Value, ChatResType::Together);
}

TEST_F(ChatAbilityTest, TheFriendsWhatsUpPlaysMirroredAsAReplayThenPokesTheUser) {
    Send("friend", ChatIMWhatsUpAbility::kWhatsUpAssetId);
    const auto pal = Child("PrivateChatAvatarFriend");
    const auto emotion = pal->GetComp<ChatIMAvatarEmotionDataComponent>();
    ASSERT_TRUE(emotion->ReplayData());
    EXPECT_TRUE(emotion->ReplayData()->isMirror);
    // A replay goes into its own slot, so the slot for current data stays empty.
    EXPECT_EQ(emotion->CurrentData(), nullptr);
    EXPECT_TRUE(pal->GetComp<ChatIMAvatarReplayDataComponent>()->Value());
    // The poke is passive data on the avatar of the one who didn't send. Here the friend sends, so
    // it lands on the user's.
    const auto poke =
        Child("PrivateChatAvatarMe")->GetComp<ChatIMAvatarPassiveDataComponent>()->CurrentData();
    ASSERT_TRUE(poke);
    EXPECT_EQ(poke->pId, 603008);

    // The user's own plays unmirrored, and pokes the friend.
    Send("me", ChatIMWhatsUpAbility::kWhatsUpAssetId);
    const auto mine = Child("PrivateChatAvatarMe")->GetComp<ChatIMAvatarEmotionDataComponent>();
    // Asserted rather than expected, since the next line dereferences it.
    ASSERT_TRUE(mine->ReplayData());
    EXPECT_FALSE(mine->ReplayData()->isMirror);
    EXPECT_TRUE(pal->GetComp<ChatIMAvatarPassiveDataComponent>()->CurrentData());
}

}  // namespace
}  // namespace diorama

/*
 * Replays a pose for two and checks the prop that both avatars share, from its parts to its end.
 * SetUp leaves each test with a replay just begun: a live pose, a shared pose stored as old, the
 * live pose again, then the replay of old. The prop and both avatars carry the replay flag while
 * it lasts, and when the countdown ends the prop goes and the live pose returns.
 */
#include "features/chat/scene/double_furniture.h"

#include <set>
#include <string_view>

#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "space/interaction/avatar_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatSharedPropTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        RunFrames(3);
        // The user's live pose, then their older together pose replayed.
        Do("chat_action", {{"from", "me"}, {"assetId", "320000000000000102"}});
        Do("chat_action", {{"from", "me"}, {"assetId", "130200100000000031"}, {"itemId", "old"}});
        Do("chat_action", {{"from", "me"}, {"assetId", "320000000000000102"}});
        // The first prop must be gone before the replay, or the next wait would be met by it and
        // not by the replayed one.
        ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") == nullptr; }));
        Do("chat_replay", {{"itemId", "old"}});
        ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") != nullptr; }, 5));
    }
};

TEST_F(ChatSharedPropTest, AReplayedTogetherPoseEndsAfterItsPropsAnimationAndTheLivePoseReturns) {
    const auto prop = Child("DoubleFurniture");
    // All three have to be marked, as the end of the replay concerns the prop and both avatars.
    EXPECT_TRUE(prop->GetComp<ChatIMAvatarReplayDataComponent>()->Value());
    EXPECT_TRUE(Child("PrivateChatAvatarMe")->GetComp<ChatIMAvatarReplayDataComponent>()->Value());
    EXPECT_TRUE(
        Child("PrivateChatAvatarFriend")->GetComp<ChatIMAvatarReplayDataComponent>()->Value());
    // The limit of 8 s lies beyond the 5 s allowed, so a prop that never goes fails the upper
    // bound and does not hang the test.
    double seconds = 0;
    while (Child("DoubleFurniture") && seconds < 8) RunFrames(1), seconds += kFrameSeconds;
    EXPECT_GE(seconds, 2 - 0.1);
    EXPECT_LE(seconds, 5 + 0.1);
    RunFrames(2);
    EXPECT_TRUE(Child("PrivateChatAvatarMe")
                    ->GetComp<AvatarMotionComponent>()
                    ->Motion()
                    .Find("320000000000000102"));
    EXPECT_FALSE(Chat()->GetComp<ChatIMDoubleDataComponent>()->Value);
}

// Each property fetches its part the way the builder adds it: a wrong type or kind of fetch
// shows as a null. A prop that is no gift and shows no post has no gift or content parts.
TEST_F(ChatSharedPropTest, ItsAccessorAnswersEveryPartTheBuilderAdds) {
    const auto parts = FastChatIMDoubleFurnitureBuidler(Child("DoubleFurniture"));
    // Parts expected to be null for this prop; the names must match those in the parts list
    // exactly, as they are compared as text.
    const std::set<std::string_view> absent{"GiftId", "PersonalZoneFurnitureGiftStatusData",
                                            "ContentId"};
// Expanded once for each part in the list, so a part added there is checked here with no further
// work. Only the name is used: it calls the accessor, looks itself up in the absent set and labels
// a failure.
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) \
    EXPECT_EQ(parts.Name() != nullptr, !absent.contains(#Name)) << #Name;
    DIORAMA_CHAT_DOUBLE_FURNITURE_PARTS(DIORAMA_EXPECT_PART)
#undef DIORAMA_EXPECT_PART
}

TEST_F(ChatSharedPropTest, APropDestroyedBeforeItsCountdownEndsIsLeftAlone) {
    // Held weakly, so the test itself does not keep the prop alive.
    const Weak<CObject> prop = Child("DoubleFurniture");
    // Opening another page takes the chat down while the prop's countdown is still running.
    Open("Empty");
    // Longer than the 5 s a replay can last, so the countdown would have ended within this time.
    RunSeconds(6);
    // Either the object has been freed or it can still be locked but is marked destroyed; both
    // count as gone.
    EXPECT_FALSE(prop.Lock() && !prop.Lock()->Destroyed());
    phone.pages.Close();
    // Coming back shows that the interrupted replay does not keep the chat from starting again.
    ASSERT_TRUE(UntilChatting());
}

}  // namespace
}  // namespace diorama

/*
 * Sends bursts of gifts from the chat's ChatIMWhatsUpMgr and follows them frame by frame.
 * PlaySendGif takes a count and the friend's actor, and makes a root for the friend, found again
 * by uid through SendRootOf, which holds the counter text and the gifs. The number of gifs is the
 * distance from the stored counter to the new count. Live ImageAni objects are counted across the
 * whole program, so a case must wait until earlier gifs are gone.
 */
#include "features/chat/gifs/send_whatsup.h"

#include "avatar/model/actor.h"
#include "entity/entity.h"
#include "features/chat/gifs/image_ani.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "features/chat/states/chat_builder.h"
#include "kit/local_storage.h"
#include "space/interaction/avatar_view.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

constexpr char kStored[] = "pfSendWhatsUpGifCount10002";

class ChatSendGifTest : public test::ChatTest {
protected:
    // The frames run before the lookup give the friend's avatar time to have its view and actor,
    // which every burst needs.
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        RunFrames(3);
        mgr = Chat()->GetContext<ChatIMSceneContext>()->ChatImWhatsUpMgr();
        ASSERT_TRUE(mgr);
        friendActor = Child("PrivateChatAvatarFriend")->GetView<AvatarViewComponent>()->GetActor();
        ASSERT_TRUE(friendActor);
    }

    Ref<ChatIMWhatsUpMgr> mgr;
    Ref<Actor> friendActor;
};

// One gif flies for each step above the stored counter: x5 to 8 sends 3 and shows x6, x7 and x8. A
// count at or below the stored one sends none but is still stored, except that a count of 1 always
// sends one gif.
TEST_F(ChatSendGifTest, TheBurstCountsUpFromTheStoredCounter) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* what;
        const char* stored;  ///< Null for none.
        int count;
        int gifs;
        Texts texts;  ///< As they change, after the empty start.
        std::string after;
    } cases[] = {
        {"a first one", nullptr, 1, 1, {}, "x1"},
        {"a count of 1 starts afresh", "x5", 1, 1, {}, "x1"},
        {"from x5 to 8", "x5", 8, 3, {"x6", "x7", "x8"}, "x8"},
        {"below the stored one", "x5", 3, 0, {}, "x3"},
        {"the stored one", "x5", 5, 0, {}, "x5"},
        {"a text without x", "7", 3, 2, {"x2", "x3"}, "x3"},
        {"a text that is no count", "xq", 3, 0, {}, "x3"},
        {"past 999", "x998", 1001, 3, {"x999"}, "x1001"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        RunSeconds(2);  // The gifs of the last case have gone.
        ASSERT_EQ(TypeOf<ImageAni>().LiveCount(), 0);
        if (each.stored) {
            LocalStorage::SetString(kStored, each.stored);
        } else {
            LocalStorage::Delete(kStored);
        }
        mgr->PlaySendGif(each.count, friendActor);
        const auto root = mgr->SendRootOf("10002");
        ASSERT_TRUE(root);
        Texts texts;
        // The highest number alive at once equals the number sent only because these short bursts
        // end before their first gif goes.
        int most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            // The text object may not exist yet in the first frames, or at all when no gif is
            // sent.
            const std::string now = root->TxtCount() ? root->TxtCount()->GetText() : "";
            // Repeats are folded together, so x998 to 1001 yields just x999: the steps to 1000 and
            // 1001 show the same capped text, while x1001 is stored.
            if (!now.empty() && (texts.empty() || texts.back() != now)) texts.push_back(now);
            most = std::max(most, TypeOf<ImageAni>().LiveCount());
            RunFrames();
        }
        EXPECT_EQ(most, each.gifs);
        EXPECT_EQ(texts, each.texts);
        EXPECT_EQ(LocalStorage::GetString(kStored), each.after);
        // The root's own copy and the stored text must agree, as neither is capped at 999.
        EXPECT_EQ(root->LastTextCount, each.after);
    }
    EXPECT_EQ(TakeErrors().size(), 1u);  // The counter that was no count.
    RunSeconds(2);
    EXPECT_EQ(TypeOf<ImageAni>().LiveCount(), 0);
    // The counter fades out and is emptied once the burst is over.
    EXPECT_EQ(mgr->SendRootOf("10002")->TxtCount()->GetText(), "");
}

// Counting from x0 to 12 sends 12 gifs, more than the depth limit lets stay, so the oldest must
// have been dropped by the time of the check.
TEST_F(ChatSendGifTest, OlderGifsArePushedBackAndDroppedPastTheLimit) {
    LocalStorage::SetString(kStored, "x0");
    mgr->PlaySendGif(12, friendActor);
    const auto root = mgr->SendRootOf("10002");
    RunSeconds(1.25);
    // Each new gif pushes the older ones 0.1 back, newest in front; those past 0.9 go.
    std::vector<float> depths;
    for (const auto& gif : root->CurrAllGif()) {
        // The list can still hold entries for gifs that are gone, so null and destroyed ones are
        // passed over.
        if (gif && !gif->Destroyed()) depths.push_back(gif->LocalPosition().z);
    }
    // Depths 0 to 0.9 in steps of 0.1 make 10 gifs; an eleventh at 1.0 may still be there when the
    // check falls just after a push.
    ASSERT_GE(depths.size(), 10u);
    ASSERT_LE(depths.size(), 11u);
    // The list runs from oldest to newest, so the last entry is the one in front at depth 0.
    EXPECT_FLOAT_EQ(depths.back(), 0);
    for (std::size_t i = 1; i < depths.size(); ++i) {
        EXPECT_NEAR(depths[i - 1] - depths[i], 0.1f, 1e-4f);
    }
    EXPECT_LE(depths.front(), 1.0f + 1e-4f);
}

TEST_F(ChatSendGifTest, TheBurstEndsWithTheManagerAndARootThatWentIsMadeAgain) {
    mgr->PlaySendGif(3, friendActor);
    const auto first = mgr->SendRootOf("10002");
    ASSERT_TRUE(first);
    first->GetNode()->Destroy();
    RunFrames(2);
    // A destroyed root must read as none, or the next burst would be sent to a dead node.
    EXPECT_FALSE(mgr->SendRootOf("10002"));
    mgr->PlaySendGif(20, friendActor);
    const auto second = mgr->SendRootOf("10002");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);

    RunSeconds(0.35);
    // Shows that the burst is under way, since otherwise the zero at the end would prove nothing.
    EXPECT_GT(TypeOf<ImageAni>().LiveCount(), 0);
    // Most of the 20 gifs are still to come here; the wait that follows is long enough to reveal
    // any sent after the manager has gone.
    mgr->GetNode()->Destroy();
    RunSeconds(2.5);
    EXPECT_EQ(TypeOf<ImageAni>().LiveCount(), 0);
}

TEST_F(ChatSendGifTest, NothingPlaysWithoutAnActor) {
    mgr->PlaySendGif(3, nullptr);
    EXPECT_FALSE(mgr->SendRootOf("10002"));
    // Without an actor to measure, the position falls back to zero whatever vector is passed in.
    EXPECT_EQ(ChatIMWhatsUpMgr::GetHeadUIPos(Vector3(1, 2, 3)), Vector3(0));
}

}  // namespace
}  // namespace diorama

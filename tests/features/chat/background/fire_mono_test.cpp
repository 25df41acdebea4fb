/*
 * Checks the order in which the fire of the chat background plays its states. A status from the
 * friend's record is queued, and the state that is playing runs to its end before the next begins;
 * with nothing queued, the last one plays again. PlayingState is the state now running and
 * CurrentState the last one that finished, so the second trails the first. The state is also saved
 * in local storage under the friend's id followed by Fire, and this decides how the next entry
 * starts.
 */
#include "features/chat/background/fire_mono.h"

#include "engine/scene/node.h"
#include "entity/entity.h"
#include "features/chat/background/background_view.h"
#include "features/chat/background/fire_view.h"
#include "kit/local_storage.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

using State = ChatFireAniState;

/// The friend 10002's record says fire status "2" and the meadow background.
class FireTest : public test::ChatTest {
protected:
    static Ref<FireMono> Fire() {
        const auto background = Child("ChatIMBackgroundCObject");
        const auto view =
            background ? background->GetView<ChatIMBackgroundFireViewComponent>() : nullptr;
        return view ? view->Fire() : nullptr;
    }

    /// Runs until the fire plays `state`, and tells whether it came.
    [[nodiscard]] bool UntilPlaying(State state, int maxFrames = 300) {
        // The fire is looked up anew for each check, because a new background replaces the
        // FireMono.
        return RunUntil([&] { return Fire() && Fire()->PlayingState() == state; }, maxFrames);
    }

    [[nodiscard]] bool UntilPlayed(State state, int maxFrames = 300) {
        return RunUntil([&] { return Fire() && Fire()->CurrentState() == state; }, maxFrames);
    }

    void SetFire(const std::string& status) {
        Do("fire", {{"userid", "10002"}, {"fire_status", status}});
    }
};

TEST_F(FireTest, AFirstEntryKindlesTheFireOnceAndThenLoopsIt) {
    OpenChat();
    ASSERT_TRUE(UntilPlaying(State::none_fire_to_normal_fire));
    EXPECT_EQ(LocalStorage::GetInt("10002Fire", -1), 2);  // Saved as it was queued.
    ASSERT_TRUE(UntilPlaying(State::normal_fire));
    EXPECT_EQ(Fire()->CurrentState(), State::none_fire_to_normal_fire);
    // Once CurrentState is normal_fire, one full pass is over. Playing it again with an empty
    // queue is the loop.
    ASSERT_TRUE(UntilPlayed(State::normal_fire));
    EXPECT_TRUE(UntilPlaying(State::normal_fire));
    EXPECT_EQ(Fire()->Queued(), 0u);
}

// The saved 2 equals the status in the friend's record, so the fire already burns on entry and the
// kindling is left out.
TEST_F(FireTest, TheSavedStateStartsWithoutATransition) {
    LocalStorage::SetInt("10002Fire", 2);
    OpenChat();
    ASSERT_TRUE(UntilPlaying(State::normal_fire));
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        ASSERT_NE(Fire()->PlayingState(), State::none_fire_to_normal_fire);
    }
}

TEST_F(FireTest, LaterStatusesPlayInOrderEachToItsEnd) {
    LocalStorage::SetInt("10002Fire", 2);
    OpenChat();
    ASSERT_TRUE(UntilPlaying(State::normal_fire));
    SetFire("3");
    // The 3 waits in the queue while normal_fire finishes its pass. Sending the 4 only after this
    // keeps the two statuses apart and in order.
    ASSERT_TRUE(RunUntil([] { return Fire()->Queued() == 1; }));
    SetFire("4");
    ASSERT_TRUE(UntilPlaying(State::interrupt_fire));
    ASSERT_TRUE(UntilPlaying(State::rekindle_fire));
    EXPECT_EQ(Fire()->CurrentState(), State::interrupt_fire);
    ASSERT_TRUE(UntilPlayed(State::rekindle_fire));
    EXPECT_EQ(LocalStorage::GetInt("10002Fire", -1), static_cast<int>(State::rekindle_fire));
}

TEST_F(FireTest, WithoutAFireTheFlamesAreHiddenAndItWaitsThirtyFrames) {
    LocalStorage::SetInt("10002Fire", 2);
    OpenChat();
    ASSERT_TRUE(UntilPlaying(State::normal_fire));
    SetFire("-1");
    ASSERT_TRUE(UntilPlaying(State::no_fire));
    const auto node = Fire()->GetNode();
    EXPECT_FALSE(node->Find("Handles")->ActiveSelf());
    EXPECT_FALSE(node->Find("Statics")->ActiveSelf());
    int frames = 0;
    while (Fire()->CurrentState() != State::no_fire && frames < 60) RunFrames(1), ++frames;
    // The tolerance allows for the frames that passed before the count began. The limit of 60
    // above only ends a wait that would not end by itself.
    EXPECT_NEAR(frames, FireMono::kNoFireFrames, 2);
    EXPECT_TRUE(UntilPlaying(State::no_fire));  // And again.
}

// The 2 comes back while CurrentState is still normal_fire, because the interruption has not
// finished. Comparing a new status with the last finished state alone would drop it.
TEST_F(FireTest, GoingBackToTheLastStateWhileAnotherPlaysQueuesIt) {
    LocalStorage::SetInt("10002Fire", 2);
    OpenChat();
    ASSERT_TRUE(UntilPlayed(State::normal_fire));
    SetFire("3");
    ASSERT_TRUE(UntilPlaying(State::interrupt_fire));
    // Normal fire has played last, but it is the interrupted one that would loop on.
    SetFire("2");
    ASSERT_TRUE(UntilPlayed(State::normal_fire));
    EXPECT_TRUE(UntilPlaying(State::normal_fire));
}

TEST_F(FireTest, ANewBackgroundRebuildsTheFireInItsState) {
    LocalStorage::SetInt("10002Fire", 2);
    OpenChat();
    ASSERT_TRUE(UntilPlaying(State::normal_fire));
    // Keeping the old fire lets the test tell the new one from it and see at the end that its node
    // is gone.
    const auto first = Fire();
    Do("fire",
       {{"userid", "10002"}, {"fire_status", "3"}, {"background_img3d", "399100000000000002"}});
    ASSERT_TRUE(RunUntil([&] { return Fire() && Fire() != first; }));
    ASSERT_TRUE(UntilPlaying(State::interrupt_fire));
    const auto view = Child("ChatIMBackgroundCObject")->GetView<ChatIMBackgroundViewComponent>();
    EXPECT_EQ(view->CurrentBgId(), "399100000000000002");
    EXPECT_EQ(view->CurrentBackground()->Parent()->ChildCount(), 1);
    EXPECT_FALSE(first->GetNode());
}

}  // namespace
}  // namespace diorama

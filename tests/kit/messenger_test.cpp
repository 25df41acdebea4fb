/*
 * Covers Messenger, whose listeners return nothing, and ReturnMessenger, whose listeners give
 * answers. Listeners are registered under an id and told apart by their argument types, then a
 * broadcast is sent and the effects compared. Ear appends to heard on each call, so its text shows
 * who was reached and in what order. The tests also fix what happens when listeners die, throw, or
 * change the table in mid-broadcast.
 */
#include "kit/messenger.h"

#include "kit/msg_type.h"
#include "support/allocations.h"
#include "support/base_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;

// The smallest int is -2147483648, so these two ids lie 2 and 42 above it. A shift in either value
// stops the build.
static_assert(MsgType::HomeMatchSucceeded == -2147483646);
static_assert(MsgType::InnerSceneLoadComplete == -2147483606);

constexpr int kId = MsgType::SceneChange;

struct Ear : Object {
    void A() { heard += 'a'; }
    void B() { heard += 'b'; }
    void Text(std::string text) { heard += text; }
    // Reads other's text before appending, so an Ear passed to itself doubles: "xy" with 2 becomes
    // "xyxy2".
    void Pair(const Ref<Ear>& other, int number) { heard += other->heard + std::to_string(number); }
    int Answer() { return 7; }
    std::string heard;
};

class MessengerTest : public test::BaseTest {
protected:
    Ref<Ear> ear = New<Ear>();
};

TEST_F(MessengerTest, RemovesTheLastEqualListenerAndRemembersTheId) {
    EXPECT_FALSE(Messenger::HasReceiver(kId));
    for (const auto method : {&Ear::A, &Ear::B, &Ear::A})
        Messenger::AddListener(kId, {ear, method});
    Messenger::Broadcast(kId);
    // The later of the two equal entries goes, leaving A, B and the text "aba" + "ab". Removing
    // the earlier one would have given "ababa".
    Messenger::RemoveListener(kId, {ear, &Ear::A});
    Messenger::Broadcast(kId);
    EXPECT_EQ(ear->heard, "abaab");

    Messenger::RemoveListener(kId, {ear, &Ear::A});
    Messenger::RemoveListener(kId, {ear, &Ear::B});
    EXPECT_TRUE(Messenger::HasReceiver(kId));
    EXPECT_THAT(Logged(), testing::IsEmpty());

    // No listener was ever added under id 1, and these two removals together log a single line,
    // unlike removals from an id that has merely become empty.
    Messenger::RemoveListener<std::string>(1, {ear, &Ear::Text});
    Messenger::RemoveListener(1, {ear, &Ear::A});
    EXPECT_EQ(Logged().size(), 1);
}

TEST_F(MessengerTest, PicksTheTableByTheTypesOfTheArguments) {
    Messenger::AddListener<std::string>(kId, {ear, &Ear::Text});
    Messenger::AddListener<Ref<Ear>, int>(kId, {ear, &Ear::Pair});
    // Neither this nor the int below finds a listener, since no table for those types has one. The
    // literal and the string_view both count as std::string, and the raw pointer as Ref<Ear>.
    Messenger::Broadcast(kId);
    Messenger::Broadcast(kId, 5);
    Messenger::Broadcast(kId, "x");
    Messenger::Broadcast(kId, std::string_view("y"));
    Messenger::Broadcast(kId, ear.get(), 2);
    EXPECT_EQ(ear->heard, "xyxy2");
    EXPECT_THAT(Messenger::ToString<std::string>(), testing::HasSubstr("Ear\n"));
}

TEST_F(MessengerTest, WalksTheListenersAsTheyStoodAndSkipsTheDead) {
    auto doomed = New<Ear>();
    Messenger::AddListener(kId, [&] {
        Messenger::RemoveListener(kId, {ear, &Ear::A});
        Messenger::AddListener(kId, {ear, &Ear::B});
        // Drops the last owner, which works because a registered listener does not keep its object
        // alive.
        doomed = nullptr;
    });
    Messenger::AddListener(kId, {doomed, &Ear::A});
    Messenger::AddListener(kId, {ear, &Ear::A});
    Messenger::Broadcast(kId);
    // The callback adds a second B during this walk, but the walk keeps to the list as it began,
    // so one 'b' is heard, not two.
    Messenger::Broadcast(kId);
    EXPECT_EQ(ear->heard, "ab");
}

TEST_F(MessengerTest, AThrowingListenerEndsABroadcastButCostsOnlyItsOwnAnswer) {
    Messenger::AddListener(kId, {ear, &Ear::A});
    Messenger::AddListener(kId, [] { throw Error("b"); });
    Messenger::AddListener(kId, {ear, &Ear::B});
    Messenger::Broadcast(kId);
    EXPECT_EQ(ear->heard, "a");

    ReturnMessenger<int>::AddListener(kId, [] { return 1; });
    ReturnMessenger<int>::AddListener(kId, []() -> int { throw Error("b"); });
    // The temporary Ear dies with this statement, so it gives no answer; otherwise a second 7
    // would follow.
    ReturnMessenger<int>::AddListener(kId, {New<Ear>(), &Ear::Answer});
    ReturnMessenger<int>::AddListener(kId, {ear, &Ear::Answer});
    std::vector<int> answers{0};
    ReturnMessenger<int>::Broadcast(&answers, kId);
    EXPECT_THAT(answers, ElementsAre(0, 1, 7));
    EXPECT_THAT(ReturnMessenger<int>::ToString(), testing::StartsWith("ReturnMessenger<int>\n"));
}

TEST_F(MessengerTest, ChangingAResultTableDuringItsBroadcastThrows) {
    ReturnMessenger<int>::AddListener(kId, [&] {
        // Nothing to remove on the first broadcast, so the table stays as it is and nothing
        // throws. Once the listener is there, the same line really changes the table.
        ReturnMessenger<int>::RemoveListener(kId, {ear, &Ear::Answer});
        return 1;
    });
    EXPECT_NO_THROW(ReturnMessenger<int>::Broadcast(nullptr, kId));
    ReturnMessenger<int>::AddListener(kId, {ear, &Ear::Answer});
    EXPECT_THROW(ReturnMessenger<int>::Broadcast(nullptr, kId), Error);
}

TEST_F(MessengerTest, BroadcastsAllocateNothing) {
    std::size_t length = 0;
    // Too long for a string's inline buffer, so a copy made on the way to the listener would show
    // up as an allocation.
    const std::string text(100, 'x');
    const Connection connection = Messenger::Connect<std::string>(
        kId, [&](const std::string& heard) { length += heard.size(); });
    ReturnMessenger<int>::AddListener(kId, {ear, &Ear::Answer});
    EXPECT_EQ(test::CountAllocations([&] {
                  Messenger::Broadcast(kId, text);
                  ReturnMessenger<int>::Broadcast(nullptr, kId);
              }),
              0);
    EXPECT_EQ(length, 100);
}

}  // namespace
}  // namespace diorama

/*
 * Starts action chains, lets simulated time pass and reads from the journal what ran and in which
 * order.
 */
#include "entity/action_chain.h"

#include "entity_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ActionChainTest = EntityTest;

ActionChain Say(const char* word) {
    return ActionChain::Callback([word] { Note("{}", word); });
}

TEST_F(ActionChainTest, RunsSequencesGroupsAndRepeatsInOrder) {
    float value = 0;
    // The group ends with its slowest member, so "done" has to wait for "slow" although both
    // "quick" rounds are over within half a second.
    const auto both = ActionChain::Parallel({
        ActionChain::Lerp(0, 8, 1, [&](float now) { value = now; }).Then(Say("slow")),
        ActionChain::DelayFrame(2).Then(Say("quick")).Repeat(2),
    });
    const Connection running = both.Then(Say("done")).Start();

    RunSeconds(0.5);
    EXPECT_THAT(TakeNotes(), ElementsAre("quick", "quick"));
    EXPECT_NEAR(value, 4, 0.3);
    RunSeconds(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("slow", "done"));
    EXPECT_EQ(value, 8);
}

TEST_F(ActionChainTest, AnEndlessRunStopsWithItsConnectionOrAFailure) {
    Connection ticking = Say("tick").Repeat().Start();
    // A throw ends the run despite Repeat: four frames pass in all, yet one error is logged and
    // the other chain keeps ticking.
    const Connection failing = ActionChain::Callback([] { throw Error("bad"); }).Repeat().Start();
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("tick", "tick"));

    ticking.Disconnect();
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    EXPECT_THAT(TakeFailures(), ElementsAre("Error: bad"));
}

}  // namespace
}  // namespace diorama

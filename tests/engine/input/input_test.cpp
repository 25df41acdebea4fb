/*
 * Feeds a burst of touch reports at once and checks that each start and end still gets a frame of
 * its own.
 */
#include "engine/input/input.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using InputTest = test::EngineTest;

TEST_F(InputTest, EveryStartAndEndGetsAFrameHoweverTheReportsCome) {
    using enum TouchPhase;
    Input::Deliver(9, Moved, {1, 1});
    Input::Deliver(0, Began, {10, 10});
    Input::Deliver(0, Moved, {12, 10});
    Input::Deliver(0, Ended, {15, 10});
    Input::Deliver(0, Began, {50, 50});
    Input::Deliver(0, Began, {60, 60});

    // Touch 9 never began, so it is ignored. The move to 12 is folded into the end: 15 - 10 gives
    // 5. The second start without an end puts a Canceled between.
    const std::pair<TouchPhase, float> frames[] = {{Began, 0},    {Ended, 5}, {Began, 0},
                                                   {Canceled, 0}, {Began, 0}, {Stationary, 0}};
    for (const auto& [phase, moved] : frames) {
        RunFrames();
        ASSERT_EQ(Input::Touches().size(), 1);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
        EXPECT_EQ(Input::Touches()[0].delta.x, moved);
    }
    EXPECT_EQ(Input::PointerPosition(), Vector2(60, 60));
}

}  // namespace
}  // namespace engine

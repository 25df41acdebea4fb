#include "app/call_gate.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace diorama {
namespace {

TEST(CallGate, AThreadThatIsRefusedTouchesNothingWhileTheOwnerCalls) {
    CallGate gate;
    gate.Own();
    int frames = 0;  // What the owner's calls touch, with no lock, as a run's state is.
    std::atomic<bool> running = true;
    std::atomic<int> refused = 0;
    std::thread foreign([&] {
        while (running) {
            if (!gate.MayCall()) {
                ++refused;
            } else if (gate.Enter()) {
                ++frames;
                gate.Leave();
            }
        }
    });
    int entered = 0;
    for (int frame = 0; frame < 20'000 || refused < 1'000; ++frame) {
        ASSERT_TRUE(gate.MayCall());
        if (!gate.Enter()) continue;
        ++entered;
        ++frames;
        gate.Leave();
    }
    running = false;
    foreign.join();
    EXPECT_EQ(entered, frames) << "every call of the owner got in, and only those";

    // With no owner any thread may call, one call at a time: one made during another is refused.
    gate.Release();
    std::thread([&] {
        EXPECT_TRUE(gate.MayCall());
        ASSERT_TRUE(gate.Enter());
        EXPECT_FALSE(gate.Enter());
        gate.Leave();
    }).join();
}

}  // namespace
}  // namespace diorama

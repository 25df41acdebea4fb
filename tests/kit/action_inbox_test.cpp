/*
 * Puts actions into an ActionInbox from other threads and takes them out with RunBatch on the
 * test's own thread. One case checks that nothing is lost, repeated or reordered within a thread,
 * the other that Clear may drop actions but never makes one run twice.
 */
#include "kit/action_inbox.h"

#include <atomic>
#include <thread>

#include "support/base_test.h"

namespace diorama {
namespace {

using ActionInboxTest = test::BaseTest;

// Eight threads put while the main thread runs what came; an action may put another, which waits
// for the next batch. The counts are plain integers: only the main thread touches them.
TEST_F(ActionInboxTest, WhatAnyThreadPutsRunsOnceInItsOrderOnTheRunningThread) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    ActionInbox inbox;
    std::vector<int> last(kThreads, -1);
    int ran = 0;
    int followUps = 0;
    bool inOrder = true;
    std::atomic<int> finished = 0;

    std::vector<std::jthread> putters;
    for (int thread = 0; thread < kThreads; ++thread) {
        putters.emplace_back([&, thread] {
            for (int index = 0; index < kEach; ++index) {
                inbox.Put([&, thread, index] {
                    // The order is kept per thread, not between threads, so each action looks only
                    // at its own thread's last index. Starting at -1 lets index 0 pass.
                    inOrder = inOrder && last[thread] == index - 1;
                    last[thread] = index;
                    ++ran;
                    // Happens for index 0, 100 and so on to 1900: 20 times a thread, 160 in all.
                    if (index % 100 == 0) inbox.Put([&] { ++followUps; });
                });
            }
            ++finished;
        });
    }
    while (finished < kThreads || inbox.RunBatch()) {
    }
    putters.clear();
    inbox.RunBatch();

    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_EQ(followUps, kThreads * kEach / 100);
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(inbox.RunBatch());
}

TEST_F(ActionInboxTest, AClearWhileOthersPutDropsOnlyWhatWaited) {
    ActionInbox inbox;
    std::atomic<bool> stop = false;
    std::atomic<int> put = 0;
    int ran = 0;
    std::jthread putter([&] {
        while (!stop) {
            inbox.Put([&ran] { ++ran; });
            ++put;
        }
    });
    for (int round = 0; round < 200; ++round) {
        inbox.Clear();
        inbox.RunBatch();
    }
    stop = true;
    // After the join no more actions can come and `put` is final, so one batch takes the rest and
    // the next must find nothing.
    putter.join();
    inbox.RunBatch();
    EXPECT_LE(ran, put);
    EXPECT_FALSE(inbox.RunBatch());
}

}  // namespace
}  // namespace diorama

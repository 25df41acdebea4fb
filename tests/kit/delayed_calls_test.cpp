/*
 * Checks when deferred callbacks run, and when they must not: timers, routines, calls bound to a
 * node, main-thread batches and per-frame ticks. The tests queue actions that append one character
 * to notes_, move the engine on by frames or seconds, then compare the string, so a single
 * expectation covers both which callbacks ran and in what order. TakeNotes empties the string, so
 * a later check sees just what has come since.
 */
#include "engine/scene/scene.h"
#include "kit/app_entry.h"
#include "kit/auto_try_catch.h"
#include "kit/cancellable_callback.h"
#include "kit/coroutine_helper.h"
#include "kit/coroutine_task.h"
#include "kit/lifecycle_monitor.h"
#include "kit/main_thread_caller.h"
#include "kit/timer_utility.h"
#include "kit/waitable_signal.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

class DelayedCallsTest : public test::EngineTest {
protected:
    // The action captures the fixture, not the string, so it may run in a later frame but must not
    // outlive the test.
    Action<> Note(char mark) {
        return [this, mark] { notes_ += mark; };
    }
    std::string TakeNotes() { return std::exchange(notes_, {}); }

    std::string notes_;
};

void Throw() {
    throw Error("broken");
}

TEST_F(DelayedCallsTest, OnlyRealTimeRunsWhileTheGameIsFrozen) {
    engine::Time::SetScale(0);
    TimerUtility::WaitForSeconds(1, Note('r'));
    // This one counts game time, which stands still at scale 0. The real-time wait above falls due
    // after 0.9 + 0.2 = 1.1 seconds, across a scene load, while this needs the 1.1 seconds that
    // follow the return to scale 1.
    TimerUtility::YieldTimeAction(1, Note('g'));
    TimerUtility::StopCoroutine(TimerUtility::WaitForSeconds(1, Note('x')));
    RunSeconds(0.9);
    EXPECT_EQ(TakeNotes(), "");
    engine::Scene::Load("Next", nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(TakeNotes(), "r");

    engine::Time::SetScale(1);
    RunSeconds(1.1);
    EXPECT_EQ(TakeNotes(), "g");
}

TEST_F(DelayedCallsTest, FramesAndEndsOfFramesAreCounted) {
    const auto node = engine::Node::Create();
    GetLifecycleMonitor(node)->Started += [&] {
        // A count of 0 runs inside the call itself, which is why '0' lands before the '|' written
        // last in this handler.
        TimerUtility::YieldFrameAction(0, Note('0'));
        TimerUtility::YieldFrameAction(1, Note('1'));
        TimerUtility::WaitForEndOfFrame(Note('e'));
        // Counted in ends of frames: the first frame's end is one, the second's is two, so '2'
        // comes after that frame's 'L', whereas YieldFrameAction(1) runs before it.
        CoroutineHelper::DelayCall(node, 2, Note('2'));
        notes_ += '|';
    };
    GetLifecycleMonitor(node)->LateUpdated += Note('L');
    RunFrames();
    EXPECT_EQ(TakeNotes(), "0|Le");
    RunFrames();
    EXPECT_EQ(TakeNotes(), "1L2");
}

TEST_F(DelayedCallsTest, ANodesCallsEndWithItsActivity) {
    const auto node = engine::Node::Create();
    CoroutineHelper::DelaySecondCall(node, 0.1f, Note('a'));
    node->SetActive(false);
    CoroutineHelper::DelayCall(node, 0, Note('b'));
    // Activity coming back revives neither call: 'a' was dropped by the deactivation and 'b' was
    // asked for while the node was inactive.
    node->SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(notes_, "");
}

TEST_F(DelayedCallsTest, AMonitorFollowsItsNode) {
    const auto node = engine::Node::Create();
    const auto monitor = GetLifecycleMonitor(node);
    monitor->Updated += Note('u');
    monitor->Enabled += Note('e');
    monitor->Disabled += Note('d');
    monitor->Destroyed += [this, monitor] { notes_ += 'x'; };  // A cycle, which the end must break.
    RunFrames();
    node->SetActive(false);
    RunFrames();
    node->SetActive(true);
    node->DestroyNow();
    EXPECT_EQ(notes_, "udedx");
}

Routine Count(int* steps) {
    // The increment comes after the yield, so a step counts only once the routine is resumed: of
    // the first two frames, one reaches the yield and the next makes steps 1.
    for (; *steps < 3; ++*steps) co_yield nullptr;
}

TEST_F(DelayedCallsTest, ARoutineTaskPausesAndReportsHowItEnded) {
    int steps = 0;
    int unreached = 0;
    const auto task = New<CoroutineTask>(Count(&steps));
    const auto stopped = New<CoroutineTask>(Count(&unreached));
    for (const auto& each : {task, stopped}) {
        each->Finished += [&](bool manual, const auto&) { notes_ += manual ? 'm' : 'e'; };
    }
    stopped->Stop();
    RunFrames(2);
    task->Pause();
    RunFrames(5);
    EXPECT_EQ(steps, 1);
    task->Unpause();
    RunFrames(3);
    EXPECT_EQ(notes_, "me");
    EXPECT_EQ(unreached, 0);
}

Routine Answer(Ref<WaitableSignal> signal, Action<> beforeAnswer) {
    co_yield signal;
    beforeAnswer();
    // Not an int, so Coroutine<int> passes over it and takes the 5 as its value; the throw behind
    // that does not spoil the answer.
    co_yield 2.5f;
    co_yield 5;
    Throw();
}

TEST_F(DelayedCallsTest, ARoutineGivesAResultOrItsFailure) {
    const auto signal = New<WaitableSignal>();
    const auto result = New<Coroutine<int>>();
    const auto failure = New<Coroutine<int>>();
    TimerUtility::StartCoroutine(result->InternalRoutine(Answer(signal, Note('a'))));
    TimerUtility::StartCoroutine(failure->InternalRoutine(Answer(signal, &Throw)));
    const Task<> swallowed = AutoTryCatch::TryCatchFuncation(Answer(signal, &Throw));
    RunFrames(3);
    EXPECT_EQ(notes_, "");
    signal->Finish();
    RunFrames(3);
    EXPECT_EQ(result->Value(), 5);
    EXPECT_THROW(failure->Value(), Error);
    EXPECT_NO_THROW(swallowed.Result());
}

TEST_F(DelayedCallsTest, ACancelledCallbackIsSilent) {
    const auto callback = New<CancellableCallback<char>>([&](char mark) { notes_ += mark; });
    callback->Invoke('a');
    callback->Cancel();
    callback->Invoke('b');
    EXPECT_EQ(notes_, "a");
}

TEST_F(DelayedCallsTest, TheMainThreadRunsOneBatchAFrame) {
    std::thread([this] {
        // The inner Put happens while a batch is running, so 'c' waits for the next Update. In the
        // first batch the error and the null entry are passed over and 'b' still runs.
        MainThreadCaller::Put([this] { MainThreadCaller::Put([this] { notes_ += 'c'; }); });
        MainThreadCaller::Put(&Throw);
        MainThreadCaller::Put(nullptr);
        MainThreadCaller::Put([this] { notes_ += 'b'; });
    }).join();
    MainThreadCaller::Update();
    EXPECT_EQ(TakeNotes(), "b");
    MainThreadCaller::Update();
    EXPECT_EQ(TakeNotes(), "c");

    EXPECT_EQ(test::CountAllocations([] {
                  for (int frame = 0; frame < 3; ++frame) {
                      MainThreadCaller::Put([] {});
                      MainThreadCaller::Update();
                  }
              }),
              0);

    MainThreadCaller::Put(Note('x'));
    // Calls still waiting are dropped with the old run, so 'x' is never noted.
    Restart();
    MainThreadCaller::Update();
    EXPECT_EQ(notes_, "");
}

TEST_F(DelayedCallsTest, TickListsRunASnapshotAndSwallowFailures) {
    const Action<> twice = Note('t');
    Action<> once;
    // Captured by reference because the lambda needs the finished action: a copy taken here would
    // still be empty and would match no registered tick.
    once = [&] {
        AppEntry::UnRegisterUpdate(once);
        AppEntry::UnRegisterUpdate(twice);
        Throw();
    };
    // The first Update walks all four entries although the first one unregisters itself and one
    // 'twice', hence "tbt". The earlier of the equal entries is the one removed, which leaves 'b'
    // then 't'.
    for (const Action<>& tick : {once, twice, Note('b'), twice}) AppEntry::RegisterUpdate(tick);
    AppEntry::RegisterLateUpdate(Note('l'));
    AppEntry::Update();
    EXPECT_EQ(TakeNotes(), "tbt");
    // Counting also runs the tick list once, and that run writes the "bt" found below.
    EXPECT_EQ(test::CountAllocations(&AppEntry::Update), 0);
    AppEntry::LateUpdate();
    EXPECT_EQ(TakeNotes(), "btl");
}

}  // namespace
}  // namespace diorama

/*
 * Pins down the order in which task containers, wrapped routines and the global tick step their
 * work. Each step appends a character to the shared trace, and Drain adds a dot after each run, so
 * "ab.a." means two runs with both tasks in the first. Drain also empties the trace, which lets
 * one test make several checks.
 */
#include "kit/task_system.h"

#include <thread>

#include "kit/global_task.h"
#include "kit/task_pack.h"
#include "support/allocations.h"
#include "support/base_test.h"

namespace diorama::TaskSystem {
namespace {

class TaskSystemTest : public test::BaseTest {
protected:
    // The task is done on its count-th call, so count must be at least 1. The counter lives in the
    // closure.
    DoTask Steps(char letter, int count = 1) {
        return [this, letter, count]() mutable {
            trace += letter;
            return --count == 0;
        };
    }

    Finalizer Ending() {
        return [this](std::exception_ptr error) { trace += error ? '!' : '$'; };
    }

    /// The steps that it takes to empty, with a dot after each run.
    std::string Drain(TaskPack& pack) {
        // Runs at least once and stops when Run reports an empty pack, so a task that never ends
        // would hang the test.
        for (bool empty = false; !empty; trace += '.') empty = pack.Run();
        return std::exchange(trace, "");
    }

    std::string Drain(DoTask task) {
        TaskSet set;
        set.Add(std::move(task));
        return Drain(set);
    }

    Routine Inner() {
        trace += 'i';
        co_yield WaitForGameSeconds{60};
        trace += 'j';
    }

    // Yields a wait that has already succeeded, then a nested routine, then a plain task, to cover
    // the kinds of value a routine can wait on.
    Routine Outer(bool fail) {
        co_yield CallbackWaitPlaceholder::Succeed();
        co_yield Inner();
        co_yield Steps('s', 2);
        if (fail) throw Error("failed");
    }

    std::string trace;
};

TEST_F(TaskSystemTest, ASetStepsAllItsTasksAndDropsTheFailedAndTheOrphaned) {
    TaskSet set;
    set.Add(Steps('a', 2));
    set.Add([]() -> bool { throw Error("dropped"); });
    // The temporary Ref is the only owner here, so the object is gone once the call returns.
    set.Add({New<Wait>(), &Wait::Done});
    // The added 'b' is stepped within the same run, before the first dot.
    set.Add(ToTask([&] { set.Add(Steps('b')); }));
    EXPECT_EQ(Drain(set), "ab.a.");

    // Clearing in mid-run also drops 'c', which has not had its turn yet.
    set.Add(ToTask([&] { set.Clear(); }));
    set.Add(Steps('c'));
    EXPECT_EQ(Drain(set), ".");
}

TEST_F(TaskSystemTest, PrioritySetsAndQueuesMoveOnOnlyInTheNextRun) {
    TaskPioritySet set;
    set.Add(Steps('c'), 5);
    set.Add(Steps('a', 2), 2);
    set.Add(Steps('b'), 2);
    // Lower numbers go first whatever the order of adding, and 'c' waits for the run after 'a' has
    // finished.
    EXPECT_EQ(Drain(set), "ab.a.c.");

    TaskQueue queue;
    queue.Add(Steps('a', 2));
    queue.Add(Steps('b'));
    EXPECT_EQ(Drain(queue), "a.a.b.");
}

TEST_F(TaskSystemTest, AMapDefersChangesMadeWhileItRuns) {
    TaskMap map;
    map.Set("a", ToTask([&] {
                map.Set("a", Steps('a'));
                map.Set("b", nullptr);
                trace += map.Contains("b") ? "+" : "-";
            }));
    map.Set("b", Steps('b', 9));
    // Inside the run "b" still exists and steps once more; the new "a" takes effect in the second
    // run.
    EXPECT_EQ(Drain(map), "+b.a.");

    map.Set("a", ToTask([&] {
                map.Clear();
                map.Set("c", Steps('c'));
            }));
    map.Set("b", Steps('b', 9));
    // The second run is empty: the clearing takes effect there, and the 'c' set after it steps in
    // the third.
    EXPECT_EQ(Drain(map), "b..c.");
}

TEST_F(TaskSystemTest, ARoutineAsATaskSpendsOneTickOnATimedWaitAndNoneOnNesting) {
    // The 60 second wait costs one run, not its length. The first run ends at 'i', the second
    // resumes with 'j' and goes straight on to the first 's'.
    EXPECT_EQ(Drain(ToFinally(ToTask(Outer(false)), Ending())), "i.js.s$.");
    EXPECT_EQ(Drain(ToFinally(ToTask(Outer(true)), Ending())), "i.js.s!.");
    EXPECT_EQ(Drain(ToTry(ToTask(Outer(false)), Ending())), "i.js.s.");
    EXPECT_EQ(Drain(ToTry<Error>(ToTask(Outer(true)), [&](const Error&) { trace += 'e'; })),
              "i.js.se.");
}

TEST_F(TaskSystemTest, WrapFinallyPassesTimedWaitsOnAndReportsTheFailure) {
    const Routine wrapped = WrapFinally(Outer(true), Ending());
    ASSERT_TRUE(wrapped.Step());
    EXPECT_EQ(std::get<WaitForGameSeconds>(wrapped.Current()).seconds, 60);
    EXPECT_TRUE(wrapped.Step());
    EXPECT_FALSE(wrapped.Step());
    EXPECT_EQ(trace, "ijss!");
}

TEST_F(TaskSystemTest, SequencesRunInOrderAndSeeWhatIsAppended) {
    for (const auto sequence : {&ToQueue, &WaitList}) {
        const auto list = std::make_shared<std::vector<DoTask>>();
        *list = {Steps('a'), ToTask([&] { list->push_back(Steps('c')); }), Steps('b', 2)};
        // A finished task hands over within the same run, unlike in TaskQueue: 'a', the append and
        // the first 'b' share run one.
        EXPECT_EQ(Drain(sequence(list)), "ab.bc.");
    }
}

TEST_F(TaskSystemTest, TheGlobalTickRunsTasksThenNamedTasksThenActionsOfOtherThreads) {
    std::thread([&] {
        GlobalTask::ConcurrentAddTask(nullptr);
        GlobalTask::ConcurrentAddTask([&] {
            trace += 'c';
            GlobalTask::ConcurrentAddTask([&] { trace += 'd'; });
        });
    }).join();
    GlobalTask::AddTask("named", Steps('b', 9));
    GlobalTask::AddTask(Steps('a', 9));
    GlobalTask::StartSafeCoroutine({}, Ending());
    GlobalTask::Update();
    // The task 'a' precedes the named 'b' although it was added later, and 'd', queued by an
    // action during the tick, still runs in it.
    EXPECT_EQ(std::exchange(trace, ""), "$abcd");

    GlobalTask::StartSafeCoroutine(ToCoroutine(Steps('r', 9)), Ending());
    GlobalTask::Update();
    // Counted on the second tick, after the first has taken in the new routine.
    EXPECT_EQ(test::CountAllocations(&GlobalTask::Update), 0);
    EXPECT_EQ(trace, "arbarb");
    GlobalTask::StopTask("named");
    EXPECT_FALSE(GlobalTask::Running("named"));
}

}  // namespace
}  // namespace diorama::TaskSystem

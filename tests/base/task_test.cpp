/*
 * Drives coroutine tasks and routines by hand and checks both their results and how long their
 * objects live. Loader supplies one coroutine of each kind, and the tests complete, cancel or drop
 * the source that it waits on. A suspended frame keeps its loader alive, so the live count of
 * Loader tells whether the frame has been freed.
 */
#include "base/task.h"

#include <gmock/gmock.h>

#include "base/global.h"
#include "base/routine.h"
#include "support/base_test.h"

namespace base {
namespace {

using TaskTest = test::BaseTest;

struct Loader : Object {
    Task<int> Load(Task<int> source) {
        // Counted before the wait, so that a test can see that the body ran as soon as it was
        // called.
        ++steps;
        const int value = co_await source;
        co_return value + ++steps;
    }

    Routine Count() {
        co_yield WaitForGameSeconds{2};
        co_yield ++steps;
        throw Error("counted out");
    }

    int steps = 0;
    TaskSource<int> own;
};

TEST_F(TaskTest, StartsAtOnceAndResumesEveryWaiterAfterItsOwnerWasDropped) {
    const TaskSource<int> source;
    auto loader = New<Loader>();
    const auto first = loader->Load(source.GetTask());
    const auto second = loader->Load(source.GetTask());
    EXPECT_EQ(loader->steps, 2);

    // From here on, only the two suspended frames keep the loader alive.
    loader = nullptr;
    source.SetResult(10);
    // The waiters share one counter and resume in the order they came: 10 + 3 for the first, 10 +
    // 4 for the second.
    EXPECT_EQ(first.Result(), 13);
    EXPECT_EQ(second.Result(), 14);
    EXPECT_EQ(TypeOf<Loader>().LiveCount(), 0);
}

TEST_F(TaskTest, AChainWhoseSourceDiesIsFreed) {
    Task<int> outer;
    {
        const TaskSource<int> source;
        const CancellationSource cancellation;
        const auto inner = New<Loader>()->Load(source.GetTask());
        outer = New<Loader>()->Load(WithCancellation(inner, cancellation.Token()));
        EXPECT_EQ(TypeOf<Loader>().LiveCount(), 2);
    }
    // A waiter that joins a chain which can no longer finish must be freed as well, or the count
    // would be 1.
    New<Loader>()->Load(outer);
    EXPECT_EQ(TypeOf<Loader>().LiveCount(), 0);
    EXPECT_FALSE(outer.IsDone());
}

TEST_F(TaskTest, AResetFreesACoroutineThatWaitsOnItsOwnObject) {
    Task<int> load;
    {
        const auto loader = New<Loader>();
        load = loader->Load(loader->own.GetTask());
    }
    // The frame pins the loader, whose source holds the frame: only the reset ends the cycle.
    EXPECT_EQ(TypeOf<Loader>().LiveCount(), 1);
    ResetGlobals();
    EXPECT_EQ(TypeOf<Loader>().LiveCount(), 0);
    EXPECT_FALSE(load.IsDone());
}

TEST_F(TaskTest, CancellationEndsTheWaitButNotTheWork) {
    const TaskSource<int> source;
    const CancellationSource cancellation;
    const auto work = New<Loader>()->Load(source.GetTask());
    const auto wait = WithCancellation(work, cancellation.Token());

    cancellation.Cancel();
    EXPECT_THROW(wait.Result(), OperationCanceled);
    source.SetResult(1);
    // The work was never canceled: the result 1 plus the second step gives 3.
    EXPECT_EQ(work.Result(), 3);
}

TEST_F(TaskTest, OnlyAFailureThatNobodySawIsLogged) {
    {
        const TaskSource<int> source;
        // The returned task is dropped at once, so nobody is left to see the failure.
        New<Loader>()->Load(source.GetTask());
        source.SetError(std::make_exception_ptr(Error("lost")));
    }
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Error: lost"));
}

TEST_F(TaskTest, WhenAllKeepsOrderAndFailsEarly) {
    const TaskSource<int> a, b, c;
    const auto both = WhenAll(std::vector{a.GetTask(), b.GetTask()});
    const auto failing = WhenAll(a.GetTask(), c.GetTask());
    // The index of the first entry to finish is the result. Here b finishes before a, which gives
    // 1.
    const auto any = WhenAny({WhenAll(a.GetTask()), WhenAll(b.GetTask())});

    c.SetCanceled();
    EXPECT_TRUE(failing.IsFailed());
    b.SetResult(2);
    EXPECT_EQ(any.Result(), 1);
    EXPECT_FALSE(both.IsDone());
    a.SetResult(1);
    EXPECT_THAT(both.Result(), testing::ElementsAre(1, 2));
}

TEST_F(TaskTest, ARoutineIsSteppedByHandAndShowsItsWaits) {
    const Routine routine = New<Loader>()->Count();
    ASSERT_TRUE(routine.Step());
    EXPECT_EQ(std::get<WaitForGameSeconds>(routine.Current()).seconds, 2);
    ASSERT_TRUE(routine.Step());
    EXPECT_EQ(std::get<Any>(routine.Current()).Get<int>(), 1);
    // The exception leaves through Step and ends the routine. The next step returns false, and the
    // loader is freed although the routine handle still exists.
    EXPECT_THROW(routine.Step(), Error);
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(TypeOf<Loader>().LiveCount(), 0);
}

}  // namespace
}  // namespace base

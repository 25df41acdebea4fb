/*
 * Checks how ColdTaskScheduler shares, orders and fails tasks. Gate objects stand for the work:
 * they count their runs and stay open until the test completes or fails them, which lets the test
 * look at the schedulers halfway.
 */
#include "services/boot/cold_task_scheduler.h"

#include "support/base_test.h"

namespace diorama {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Gate final : AbsTaskRunAble {
    using AbsTaskRunAble::AbsTaskRunAble;

    Task<> InnerRunAsync() override {
        ++runs;
        return end.GetTask();
    }

    int runs = 0;
    TaskSource<> end;
};

using ColdTaskSchedulerTest = test::BaseTest;

TEST_F(ColdTaskSchedulerTest, ATaskRunsOnceHoweverManySchedulersHaveIt) {
    const auto task = New<Gate>("a");
    const auto waiting = New<ColdTaskScheduler>();
    const auto hasty = New<ColdTaskScheduler>();
    waiting->ScheduleTaskParallel(task, true);
    hasty->ScheduleTaskParallel(task, false);
    // A second Gate named "a" is refused, although it is another object and goes into the
    // sequence.
    EXPECT_THAT([&] { hasty->ScheduleTaskSequence(New<Gate>("a")); },
                ThrowsMessage<Error>(HasSubstr("already exists in the scheduler")));

    // The hasty scheduler starts the task and reports done at once. The waiting one joins that
    // same run and is done only when the gate opens, so the count stays at 1.
    EXPECT_TRUE(hasty->OnRunNonBlockingTasks().IsDone());
    EXPECT_FALSE(waiting->OnRunBlockingTasks().IsDone());
    task->end.SetResult();
    EXPECT_TRUE(waiting->OnRunBlockingTasks().IsDone());
    EXPECT_EQ(task->runs, 1);

    // After a reset the task may run again; the lookup by name returns the same object.
    task->Reset();
    ColdTaskScheduler::GetTaskRunAble("a")->RunAsync();
    EXPECT_EQ(task->runs, 2);
}

TEST_F(ColdTaskSchedulerTest, AFailureEndsASequenceAndIsLoggedIfNobodyWaits) {
    const auto scheduler = New<ColdTaskScheduler>();
    const std::array tasks{New<Gate>("a"), New<Gate>("b"), New<Gate>("c")};
    for (const auto& task : tasks) scheduler->ScheduleTaskSequence(task);
    scheduler->ScheduleTaskParallel(tasks[1], false);

    // Only "a" has started here, as a sequence starts a task once the one before it has ended.
    const Task<> sequence = scheduler->OnRunBlockingSequence();
    EXPECT_EQ(tasks[1]->runs, 0);
    tasks[0]->end.SetResult();
    scheduler->OnRunNonBlockingTasks();
    tasks[1]->end.SetError(std::make_exception_ptr(Error("broken")));

    // The failure of "b" ends the sequence before "c". The waiter gets the task's type name, while
    // the cause, "broken", goes to the log exactly once.
    EXPECT_THAT([&] { sequence.Result(); }, ThrowsMessage<Error>("taskName:Gate"));
    EXPECT_EQ(tasks[2]->runs, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("broken")));
}

}  // namespace
}  // namespace diorama

#include "space/crowd/core/worker.h"

#include "space/crowd/core/simulator.h"
#include "support/base_test.h"

namespace diorama::crowd {
namespace {

class WorkerTest : public test::BaseTest {};

TEST_F(WorkerTest, AFailedTaskIsHandedBackAndTheWorkerGoesOn) {
    Simulator simulator(0, false);
    simulator.AddAgent(Vector2(0, 0));
    Worker worker(simulator);
    worker.Execute(7);
    worker.WaitOne();
    const auto failure = worker.TakeFailure();
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "unknown worker task 7");
    }
    worker.start = 0;
    worker.end = 1;
    worker.Execute(Worker::kBufferSwitch);
    worker.WaitOne();
    EXPECT_FALSE(worker.TakeFailure());
}

TEST_F(WorkerTest, TerminatingWaitsForTheTaskAndEndsTheThread) {
    Simulator simulator(0, false);
    simulator.AddAgent(Vector2(3, 4));
    Worker worker(simulator);
    worker.Execute(Worker::kBuildQuadtree);
    worker.Terminate();
    // Read only once Terminate has returned: had it not waited for the task, this would race.
    EXPECT_EQ(simulator.QTree().Node(0).count, 1);
    EXPECT_EQ(simulator.QTree().Bounds().min, Vector2(3, 4));

    // The thread has ended: a task given now never runs, and waiting for it returns at once.
    worker.Execute(7);
    worker.WaitOne();
    EXPECT_FALSE(worker.TakeFailure());
    worker.Terminate();
}

}  // namespace
}  // namespace diorama::crowd

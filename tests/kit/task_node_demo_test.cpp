/*
 * Runs the demo component for two seconds and checks that its queue neither finishes nor moves
 * past the task it holds after the first of them.
 */
#include "kit/task_node_demo.h"

#include "kit/orm_task_group.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using TaskNodeDemoTest = test::EngineTest;

TEST_F(TaskNodeDemoTest, TheQueueWaitsOnItsSecondTaskForever) {
    const auto demo = engine::Node::Create("Demo")->AddComponent<TaskNodeDemo>();
    RunSeconds(1);
    const auto queue = demo->Queue().Cast<OrmTaskQueue>();
    ASSERT_TRUE(queue);
    EXPECT_FALSE(queue->IsDone());
    const auto second = queue->GetCurrentTask();
    RunSeconds(1);
    EXPECT_EQ(queue->GetCurrentTask(), second);
}

}  // namespace
}  // namespace diorama

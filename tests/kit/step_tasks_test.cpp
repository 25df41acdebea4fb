/*
 * Tests tasks that advance one step per update: the Orm tasks and their groups, the timed tasks, a
 * timer and a state machine. The task managers do not run by themselves here, so Pump moves the
 * engine one frame and then updates both, which makes the number of steps exact. Callbacks and
 * hooks write to notes_, whose text gives the order of events. Much of the file concerns how a
 * failure, a timeout or a cancellation passes between a child and its group.
 */
#include "kit/orm_task_group.h"
#include "kit/state_machine.h"
#include "kit/timed_task.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

class StepTasksTest : public test::EngineTest {
protected:
    void Pump(int frames) {
        while (frames-- > 0) {
            RunFrames();
            timed::TaskManager::Instance()->Update();
            OrmTaskManager::Instance()->Update();
        }
    }

    // Ignores its notifier, so a task built on it ends only from outside, by a timeout, a stop or
    // a direct Finish.
    static void Hang(TaskNotifier) {}

    std::string notes_;
};

TEST_F(StepTasksTest, AQueueHandsEachResultOn) {
    const auto queue = New<OrmTaskQueue>();
    queue->Add([](TaskNotifier task, const char* result) { task->Finish(result); }, "r1");
    queue->Add([&](TaskNotifier task) {
        // The queue puts the first task's result here before the second one runs; the last result,
        // "r2", becomes the queue's own.
        notes_ += task->LastTaskResult.Get<std::string>();
        task->Finish("r2");
    });
    const Task<> wait = queue->Start()->Wait();
    Pump(4);
    EXPECT_FALSE(queue->IsDone());
    Pump(2);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_EQ(notes_, "r1");
    EXPECT_EQ(queue->Result.Get<std::string>(), "r2");
}

TEST_F(StepTasksTest, AQueueEndsWithItsFirstFailureEvenBehindAProxy) {
    const auto fails = []() -> Ref<OrmBaseTask> { throw Error("E"); };
    // The function throws directly, throws where it should return a task, or returns a task that
    // does so. In all three cases the queue must fail with "E" and never reach its second child.
    for (const auto& child :
         {OrmSimpleTask::Create([] { throw Error("E"); }), OrmSimpleTask::Create(fails),
          OrmSimpleTask::Create([=] { return OrmSimpleTask::Create(fails); })}) {
        const auto queue = New<OrmTaskQueue>();
        queue->Add(child);
        queue->Add([&] { notes_ += "never"; });
        queue->Start();
        Pump(5);
        EXPECT_TRUE(queue->IsFail());
        EXPECT_EQ(queue->ErrorInfo, "E");
    }
    EXPECT_EQ(notes_, "");
}

TEST_F(StepTasksTest, AHungTaskFailsAfterThirtySecondsOfGameTime) {
    const auto task = OrmSimpleTask::Create(&Hang)->Start();
    task->AddCompleteListener([&](bool ok) { notes_ += fmt::format("{} {}", ok, task->TimeOut); });
    engine::Time::SetScale(0);
    // Frozen game time does not age the task, however many updates pass. After that, 899 frames
    // fall just short of the limit and 901 exceed it, as 30 seconds at 30 frames a second is 900.
    Pump(1000);
    engine::Time::SetScale(1);
    Pump(899);
    EXPECT_FALSE(task->IsDone());
    EXPECT_EQ(test::CountAllocations([] { OrmTaskManager::Instance()->Update(); }), 0);
    Pump(2);
    EXPECT_TRUE(task->IsFail() && task->TimeOut);
    // The listener is told before TimeOut is set, so it sees false although the flag is true
    // afterwards.
    EXPECT_EQ(notes_, "false false");
}

TEST_F(StepTasksTest, EachOutcomeIsToldOnceAndATaskNeverRestarts) {
    const auto task = OrmSimpleTask::Create([&](TaskNotifier) { notes_ += 's'; })->Start();
    task->AddFinishListener([&](const Any&) { notes_ += 'f'; });
    task->AddCompleteListener([&](bool ok) { notes_ += ok ? '+' : '-'; });
    // Complete listeners hear of it before finish listeners, whatever order they were added in,
    // hence "+f". The second Finish is ignored.
    task->Finish(1);
    task->Finish(2);
    // Added after the end, so it is called at once with the kept result, 1.
    task->AddFinishListener(
        [&](const Any& result) { notes_ += fmt::to_string(result.Get<int>()); });
    // Failing after a success is still told once to the complete listener, as '-'. The Stop and
    // Start that follow add nothing.
    task->Fail();
    task->Stop();
    task->Start();
    task->RemoveListener();
    task->Finish();
    EXPECT_EQ(notes_, "s+f1-");
}

TEST_F(StepTasksTest, AParallelGroupFailsWhenItsLastChildHasEnded) {
    const auto slow = OrmSimpleTask::Create(&Hang);
    const auto group = New<OrmTaskParallel>();
    group->Add([](TaskNotifier task) { task->Fail("E"); });
    group->Add(slow);
    group->Start();
    Pump(3);
    // The failed child alone does not end the group, which waits for slow and then reports the
    // earlier error.
    EXPECT_FALSE(group->IsDone());
    EXPECT_EQ(test::CountAllocations([] { OrmTaskManager::Instance()->Update(); }), 0);
    slow->Finish();
    Pump(1);
    EXPECT_TRUE(group->IsFail());
    EXPECT_EQ(group->ErrorInfo, "E");
}

TEST_F(StepTasksTest, ACancelledGroupStopsItsChildrenAndStaysFailed) {
    const auto child = OrmSimpleTask::Create(&Hang);
    const auto group = New<OrmTaskParallel>();
    group->Add(child);
    // True only until the child has ended. Cancelling stops the child and so turns this false, and
    // the further Update must not undo the failure.
    group->IsCancel = [&] { return !child->IsDone(); };
    group->Start();
    Pump(1);
    group->Update();
    EXPECT_TRUE(group->Cancelled && group->IsFail() && child->IsFail());
}

/// Notes its hooks, and does `step` at each update.
struct Scripted : timed::BaseTaskShareData<std::string*> {
    Scripted(char name, Action<Scripted&> step) : name(name), step(std::move(step)) {}
    void OnStart() override { *ShareData += fmt::format("+{}", name); }
    void Update() override { step(*this); }
    void OnStop() override { *ShareData += fmt::format("-{}", name); }

    char name;
    Action<Scripted&> step;
};

TEST_F(StepTasksTest, ATimedQueueStopsAtAFailedChild) {
    const auto queue = New<timed::TaskQueue<std::string*>>();
    // Set on the queue alone; the children get the pointer from it, and their hooks write through
    // it.
    queue->ShareData = &notes_;
    queue->Add(New<Scripted>('a', [](Scripted& task) { task.Finish(); }));
    queue->Add(New<Scripted>('b', [](Scripted& task) { task.Fail("E"); }));
    // The empty step is never called, because the queue stops at b.
    queue->Add(New<Scripted>('c', nullptr));
    queue->Start();
    Pump(8);
    EXPECT_EQ(notes_, "+a-a+b-b");
    EXPECT_TRUE(queue->IsFail());
    // A timed queue fails with its child but does not take over the error text, unlike
    // OrmTaskQueue.
    EXPECT_EQ(queue->ErrorInfo, "");
}

TEST_F(StepTasksTest, ATimedListFailsWithAChildAndAThrowingTaskIsDropped) {
    const auto list = New<timed::TaskList>();
    const auto hung = New<Scripted>('a', [](Scripted&) {});
    const auto failing = New<Scripted>('b', [](Scripted& task) { task.Fail("E"); });
    const auto throwing = New<Scripted>('c', [](Scripted&) { throw Error("broken"); });
    hung->ShareData = failing->ShareData = throwing->ShareData = &notes_;
    list->Add(hung);
    list->Add(failing);
    list->Start();
    throwing->Start();
    Pump(3);
    EXPECT_TRUE(list->IsFail());
    // The children start last added first. The '-a' comes from the list stopping the hung task,
    // and there is no '-c' because a task that throws is dropped without its OnStop.
    EXPECT_EQ(notes_, "+b+a+c-b-a");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Scripted : broken"));
}

TEST_F(StepTasksTest, ATimerCallbackRunsOnceEvenIfItThrows) {
    timed::TaskTimer timer;
    timer.AddTask(0, [&] { notes_ += 'a'; });
    timer.AddTask(0, [&] {
        notes_ += 'b';
        throw Error("broken");
    });
    timer.AddTask(1, [&] { notes_ += 'c'; });
    RunFrames();
    // The later entry runs first and its error leaves Update. It must be off the list by then, or
    // the next Update would repeat 'b' and not go on to 'a'.
    EXPECT_THROW(timer.Update(), Error);
    timer.Update();
    timer.Update();
    EXPECT_EQ(notes_, "ba");
}

struct NotingState : IState<char>, IStateArgs {
    explicit NotingState(std::string* notes) : notes(notes) {}
    void SetArgs(const Args& args) override { *notes += fmt::format("({})", args.size()); }
    void Enter() override { *notes += fmt::format("+{}", StateType); }
    void Exit() override { *notes += fmt::format("-{}", StateType); }
    void Update() override { *notes += StateType; }

    std::string* notes;
};

TEST_F(StepTasksTest, AMachineSwitchesStatesButTicksOnlyWhileRunning) {
    const auto machine = New<StateMachine<char>>('a');
    for (const char key : {'a', 'b'}) machine->AddState(key, New<NotingState>(&notes_));
    EXPECT_THROW(machine->AddState('a', New<NotingState>(&notes_)), Error);

    machine->Start();
    EXPECT_THAT([&] { machine->PrevStateType(); },
                testing::ThrowsMessage<Error>("Invalid Prev State"));
    // An unknown key is refused before the current state is left, so no "-a" appears at this
    // point.
    EXPECT_THROW(machine->Enter('z'), OutOfRangeError);
    machine->Update();
    machine->Stop();
    // Stop has exited a but left it current, so this exits it a second time. The arguments are
    // handed over before the new state is entered, and the Update that follows does nothing on a
    // stopped machine.
    machine->Enter('b', {1, 2});
    machine->Update();
    EXPECT_EQ(notes_, "+aa-a-a(2)+b");
    EXPECT_EQ(machine->PrevStateType(), 'a');
}

TEST_F(StepTasksTest, AStatesStopwatchRunsFromItsFirstEntry) {
    const auto machine = New<StateMachine<char>>('a');
    const auto state = New<StateAbs<char>>(machine);
    machine->AddState('a', state);
    machine->Start();
    RunSeconds(1);
    // Entering again must not reset the stopwatch; otherwise Elapsed would be near 0 and not 1.
    state->Machine()->Enter('a');
    EXPECT_NEAR(state->Elapsed(), 1, kFrameSeconds * 2);
}

}  // namespace
}  // namespace diorama

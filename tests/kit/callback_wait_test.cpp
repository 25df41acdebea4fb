/*
 * Checks when waits end and in what order their callbacks run, for single results, lists, a
 * barrier, futures and queues. Callbacks and started calls append a letter to `calls`, so one
 * string shows both how often and in what order they ran. The tests end waits by hand with
 * SetResult and SetError, and the callbacks run inside those calls, so no frames are needed in
 * between.
 */
#include "kit/callback_wait.h"

#include "kit/callback_wait_list.h"
#include "kit/task_system.h"
#include "support/base_test.h"

namespace diorama {
namespace {

using Wait = CallbackWaitResult<int>;

class CallbackWaitTest : public test::BaseTest {
protected:
    Action<> Note(char letter) {
        return [this, letter] { calls += letter; };
    }

    // The letter marks the start of the call, not its end, which comes when `wait` ends.
    FutureCall Starting(char letter, Ref<ICallbackWait> wait) {
        return [this, letter, wait] {
            calls += letter;
            return wait;
        };
    }

    std::string calls;
    Ref<Wait> first = New<Wait>();
    Ref<Wait> second = New<Wait>();
};

Task<int> Awaited(Ref<Wait> wait) {
    // Awaiting gives back the wait itself even after a failure, so the outcome has to be read from
    // IsValid.
    const Ref<Wait> done = co_await wait;
    co_return done->IsValid() ? done->Result() : -1;
}

TEST_F(CallbackWaitTest, RunsEachCallbackOnceInOrderPastThoseThatThrow) {
    const Action<> removed = Note('x');
    // `removed` goes in twice and a single RemoveCompleted takes out both, as no x appears.
    for (const auto& callback : {removed, Note('a'), removed}) first->AddCompleted(callback);
    first->AddCompleted([] { throw Error("dropped"); });
    first->AddCompleted(Note('b'));
    first->RemoveCompleted(removed);
    first->SetError("broken");
    // The first outcome stands: this neither repeats the callbacks nor makes the wait valid. The
    // callback added next runs at once.
    first->SetResult(3);
    first->AddCompleted(Note('c'));
    EXPECT_EQ(calls, "abc");
    EXPECT_FALSE(first->IsValid());
}

TEST_F(CallbackWaitTest, IsAwaitedWithoutThrowingAndCancellingFreesTheWaiter) {
    const Task<int> good = Awaited(first);
    const Task<int> bad = Awaited(second);
    EXPECT_FALSE(good.IsDone());
    first->SetResult(3);
    second->SetError("broken");
    EXPECT_EQ(good.Result(), 3);
    EXPECT_EQ(bad.Result(), -1);
    EXPECT_EQ(Awaited(first).Result(), 3);

    first = New<Wait>();
    const Task<int> cancelled = Awaited(first);
    first->CancelCallback();
    first->SetResult(3);
    EXPECT_FALSE(cancelled.IsDone());
}

TEST_F(CallbackWaitTest, AListEndsOnceWhenItsLastPendingItemEndsOrLeaves) {
    const auto list = New<CallbackWaitList<>>();
    EXPECT_TRUE(list->IsDone());
    // The succeeded item and the null count as done, which makes 2. `first` is in twice, and
    // removing it once leaves the other entry to hold the list open.
    list->AddItems({CallbackWaitPlaceholder::Succeed(), nullptr, first, first});
    list->AddCompleted(Note('a'));
    EXPECT_EQ(list->Done(), 2);
    EXPECT_TRUE(list->Remove(first));
    EXPECT_EQ(calls, "");
    first->SetError("broken");
    EXPECT_EQ(calls, "a");
    EXPECT_FALSE(list->IsValid());

    const std::function<void()> removals[] = {[&] { list->Remove(second); },
                                              [&] { list->Set(list->IndexOf(second), nullptr); },
                                              [&] { list->Clear(); }};
    for (const auto& remove : removals) {
        list->Add(second);
        list->AddCompleted(Note('b'));
        // Adding a pending item reopens the ended list. Had it not, 'b' would have run on being
        // added, been wiped here and be missing below.
        calls.clear();
        remove();
        EXPECT_EQ(calls, "b");
    }
}

TEST_F(CallbackWaitTest, ABarrierCallsItsSubscribersOnce) {
    const auto barrier = New<CallbackWaitDisposableBarrier>();
    barrier->AddCompleted(Note('a'));
    barrier->Dispose();
    barrier->Dispose();
    barrier->AddCompleted(Note('b'));
    EXPECT_EQ(calls, "ab");
}

TEST_F(CallbackWaitTest, AFutureFollowsWhateverTheOutcomeAndNeedsNoHolder) {
    // Nothing keeps the returned future, yet its callback must still run once `second` ends.
    TaskSystem::Future(first, Starting('f', second))->AddCompleted(Note('a'));
    first->SetError("broken");
    EXPECT_EQ(calls, "f");
    second->SetResult(1);
    EXPECT_EQ(calls, "fa");

    // `first` has already ended, so the call runs right here. Its exception is swallowed and the
    // future still ends valid.
    const auto thrown = TaskSystem::Future(first, []() -> Ref<ICallbackWait> { throw Error("x"); });
    EXPECT_TRUE(thrown->IsDone() && thrown->IsValid());
}

TEST_F(CallbackWaitTest, AQueueRunsOneCallAtATimeAndStartsAgainAfterRunningOut) {
    const auto queue = New<QueueCallbackWait>();
    queue->Enqueue([&] {
        // Enqueued while the outer call is still running, so it waits: 'a' is noted first, and 'b'
        // starts only when `first` ends.
        queue->Enqueue(Starting('b', New<InstantResult<int>>(1)));
        return Starting('a', first)();
    });
    queue->AddCompleted(Note('!'));
    EXPECT_EQ(calls, "a");
    first->SetResult(1);
    EXPECT_EQ(calls, "ab!");
    queue->Enqueue(Starting('c', second));
    EXPECT_EQ(calls, "ab!c");
    EXPECT_TRUE(!queue->IsDone() && queue->IsValid());
}

TEST_F(CallbackWaitTest, AQueueEndsFailedAtItsFirstFailure) {
    // The three failures are one that comes later, one already there and a null, which a queue
    // counts as failed although a list counts it as done. In each case 'b' never starts.
    for (const auto& failing :
         std::vector<Ref<ICallbackWait>>{second, CallbackWaitPlaceholder::Failed(), nullptr}) {
        calls.clear();
        const auto queue = New<QueueCallbackWait>();
        queue->Enqueue(Starting('a', failing));
        queue->Enqueue(Starting('b', first));
        queue->AddCompleted(Note('!'));
        second->SetError("broken");
        EXPECT_EQ(calls, "a!");
        EXPECT_TRUE(queue->IsDone() && !queue->IsValid());
    }
}

}  // namespace
}  // namespace diorama

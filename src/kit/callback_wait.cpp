/*
 * Runs subscribers when work ends and chains one piece of work behind another. Callbacks wait in a
 * list until CallAll hands them out, and the chaining types move on by subscribing to the
 * completion in front of them. A call that throws and one that returns null look the same to them:
 * both give a null completion.
 */
#include "kit/callback_wait.h"

namespace diorama {
namespace {

template <class Callback>
void CallQuietly(const Callback& callback) {
    try {
        callback();
    } catch (...) {
    }
}

/// Null if the call throws.
Ref<ICallbackWait> Start(const FutureCall& call) {
    try {
        return call();
    } catch (...) {
        return nullptr;
    }
}

template <class T>
T TakeFirst(std::vector<T>& queue) {
    T first = std::move(queue.front());
    queue.erase(queue.begin());
    return first;
}

}  // namespace

void CallbackWait::AddCompleted(Action<> callback) {
    if (!callback) return;
    if (IsDone()) return CallQuietly(callback);
    callbacks_.push_back(std::move(callback));
}

void CallbackWait::RemoveCompleted(const Action<>& callback) {
    std::erase(callbacks_, callback);
}

void CallbackWait::CancelCallback() {
    // The list is already empty when the dropped callbacks are destroyed, so whatever their
    // captured references release can safely reach this list again.
    const auto dropped = std::exchange(callbacks_, {});
}

void CallbackWait::CallAll() {
    // A callback may let go of the last outside reference, yet the loop reads members after it
    // returns. Each callback also leaves the list before it runs, so it may add or remove others.
    const Ref pin(this);
    while (!callbacks_.empty() && IsDone()) CallQuietly(TakeFirst(callbacks_));
}

Ref<CallbackWaitPlaceholder> CallbackWaitPlaceholder::Succeed() {
    return New<CallbackWaitPlaceholder>(true);
}

Ref<CallbackWaitPlaceholder> CallbackWaitPlaceholder::Failed() {
    return New<CallbackWaitPlaceholder>(false);
}

void CallbackWaitPlaceholder::AddCompleted(Action<> callback) {
    if (callback) callback();
}

void CallbackWaitDisposableBarrier::AddCompleted(Action<> callback) {
    if (!callback) return;
    if (done_) return CallQuietly(callback);
    callbacks_.Add(std::move(callback));
}

void CallbackWaitDisposableBarrier::Dispose() {
    // Set before the calls, so a callback that subscribes again is run at once rather than stored.
    done_ = true;
    CallQuietly(std::exchange(callbacks_, {}));
}

FutureCalllbackWait::FutureCalllbackWait(const Ref<ICallbackWait>& wait, FutureCall future)
    : future_(std::move(future)) {
    wait->AddCompleted([self = Ref(this)] { self->OnCompleted(); });
}

void FutureCalllbackWait::OnCompleted() {
    const Ref<ICallbackWait> next = Start(future_);
    if (!next) return FutureCompleted();
    next->AddCompleted([self = Ref(this)] { self->FutureCompleted(); });
}

void FutureCalllbackWait::FutureCompleted() {
    // IsDone reads future_, so CallAll would run nothing if this were not cleared first.
    future_ = nullptr;
    CallAll();
}

void QueueCallbackWait::Enqueue(FutureCall call) {
    if (!call) return;
    futures_.push_back(std::move(call));
    // A queue under way reaches the new call through Advance; a failed one keeps it but never
    // makes it.
    if (!IsDone() || failed_) return;
    running_ = true;
    waiting_ = CallbackWaitPlaceholder::Succeed();
    Advance();
}

void QueueCallbackWait::Advance() {
    while (waiting_ && waiting_->IsValid() && !futures_.empty()) {
        waiting_ = Start(TakeFirst(futures_));
        // Calls that are already done are passed within the loop, so a long run of them does not
        // deepen the stack.
        if (waiting_ && !waiting_->IsDone()) {
            return waiting_->AddCompleted({this, &QueueCallbackWait::Advance});
        }
    }
    // With calls A, B and C where B fails, waiting_ is B here, so failed_ becomes true and C stays
    // unmade.
    failed_ = !waiting_ || !waiting_->IsValid();
    running_ = false;
    waiting_ = nullptr;
    CallAll();
}

Task<> detail::CompletionOf(ICallbackWait& wait) {
    if (wait.IsDone()) return {};
    const TaskSource<> done;
    wait.AddCompleted([done] { done.SetResult(); });
    return done.GetTask();
}

}  // namespace diorama

/*
 * Settles tasks and runs or frees the coroutines parked on them. A pending state sits in a global
 * list until it is done or abandoned: finishing resumes its waiters, abandoning destroys them.
 * WhenAll and WhenAny build on this with helper coroutines.
 */
#include "base/task.h"

#include "base/log.h"

namespace base {
namespace detail {
namespace {

TaskState* newestPending = nullptr;

}  // namespace

TaskState::TaskState() : older_(std::exchange(newestPending, this)) {
    if (older_) older_->newer_ = this;
}

TaskState::~TaskState() {
    Settle(Status::Abandoned);
    if (!error_ || errorSeen_) return;
    try {
        std::rethrow_exception(error_);
    } catch (const OperationCanceled&) {
    } catch (...) {
        Log::Exception();
    }
}

void TaskState::RethrowIfFailed() const {
    if (!Done()) throw Error("the task is not done");
    errorSeen_ = true;
    if (error_) std::rethrow_exception(error_);
}

void TaskState::Settle(Status status) {
    if (status_ != Status::Pending) return;
    status_ = status;
    (newer_ ? newer_->older_ : newestPending) = older_;
    if (older_) older_->newer_ = newer_;
}

void TaskState::Finish() {
    // A resumed waiter may drop the last other reference to this state.
    const Ref pin(this);
    Settle(Status::Done);
    for (const auto waiter : std::exchange(waiters_, {})) waiter.resume();
}

void TaskState::Abandon() {
    if (status_ != Status::Pending) return;
    const Ref pin(this);
    // Settled first, so that an Abandon that comes back here while the frames are being destroyed
    // returns at once.
    Settle(Status::Abandoned);
    for (const auto waiter : std::exchange(waiters_, {})) waiter.destroy();
}

void TaskState::AbandonAll() {
    while (newestPending) newestPending->Abandon();
}

void TaskState::Park(std::coroutine_handle<> waiter) {
    if (status_ == Status::Abandoned) return waiter.destroy();
    waiters_.push_back(waiter);
}

TaskPromiseBase::TaskPromiseBase(Ref<TaskState> state, Ref<Object> receiver)
    : state_(std::move(state)), receiver_(std::move(receiver)) {}

TaskPromiseBase::~TaskPromiseBase() {
    if (state_) state_->Abandon();
}

void TaskPromiseBase::FinalStep::await_suspend(std::coroutine_handle<> frame) const noexcept {
    // Taken out of the promise, whose destructor would otherwise abandon the task, and held
    // locally, as this awaiter dies with the frame.
    const Ref<TaskState> state = std::move(promise->state_);
    frame.destroy();
    state->Finish();
}

}  // namespace detail

namespace {

Task<> CountDown(Task<> task, std::shared_ptr<std::size_t> pending, TaskSource<> all) {
    try {
        co_await task;
        if (--*pending == 0) all.SetResult();
    } catch (...) {
        // The wait marked the error as seen, so a failure after the first is thrown on into this
        // coroutine's own task, whose state logs it unless it is a cancellation.
        if (!all.SetError(std::current_exception())) throw;
    }
}

Task<int> IndexWhenDone(Task<> task, int index) {
    co_await task;
    co_return index;
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    if (tasks.empty()) return {};
    const TaskSource<> all;
    const auto pending = std::make_shared<std::size_t>(tasks.size());
    for (const Task<>& task : tasks) CountDown(task, pending, all);
    return all.GetTask();
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    const TaskSource<int> first;
    for (int index = 0; index < std::ssize(tasks); ++index) {
        // Tasks that are done already settle `first` within the loop, so if 0 is pending but 1 and
        // 2 are done, 1 decides the outcome.
        detail::ForwardOutcome(IndexWhenDone(tasks[index], index), first);
    }
    return first.GetTask();
}

}  // namespace base

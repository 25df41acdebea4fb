#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/cancellation.h"
#include "base/ref.h"

namespace base {

template <class T = void>
class Task;

namespace detail {

/// The outcome of a task, and the suspended coroutines that wait for it. It owns their frames.
class TaskState : public Object {
public:
    TaskState();
    ~TaskState() override;

    bool Done() const { return status_ == Status::Done; }
    bool Failed() const { return Done() && error_; }
    void SetError(std::exception_ptr error) { error_ = std::move(error); }
    void RethrowIfFailed() const;

    /// Resumes the waiters, in the order they came.
    void Finish();

    /// Gives up on an outcome: the waiters are freed, never resumed, and so in turn are theirs.
    void Abandon();
    static void AbandonAll();

    void Park(std::coroutine_handle<> waiter);

private:
    enum class Status : char { Pending, Done, Abandoned };

    void Settle(Status status);

    Status status_ = Status::Pending;
    mutable bool errorSeen_ = false;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
    TaskState* newer_ = nullptr;  // All pending states form a list, for AbandonAll.
    TaskState* older_ = nullptr;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskResult final : TaskState {
    std::optional<Stored<T>> value;
};

// One type for the live counts is enough, and spares the compiler a TypeInfo for each result.
template <class T>
Ref<TaskResult<T>> NewTaskResult() {
    return Ref<TaskResult<T>>::Adopt(new TaskResult<T>, TypeOf<TaskState>());
}

/// The object that a coroutine is a member of, given its first parameter.
template <class First>
Ref<Object> PinnedReceiver(First& first) {
    if constexpr (std::is_convertible_v<First*, const Object*>) {
        return const_cast<Object*>(static_cast<const Object*>(&first));
    } else if constexpr (std::is_polymorphic_v<First>) {
        return const_cast<Object*>(dynamic_cast<const Object*>(&first));
    } else {
        return nullptr;
    }
}

class TaskPromiseBase {
public:
    /// Frees the frame before it resumes the waiters, so that they find its locals gone.
    struct FinalStep : std::suspend_always {
        TaskPromiseBase* promise;
        void await_suspend(std::coroutine_handle<> frame) const noexcept;
    };

    TaskPromiseBase(Ref<TaskState> state, Ref<Object> receiver);
    ~TaskPromiseBase();

    std::suspend_never initial_suspend() const { return {}; }
    FinalStep final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception() { state_->SetError(std::current_exception()); }

protected:
    Ref<TaskState> state_;

private:
    Ref<Object> receiver_;
};

template <class T>
struct TaskReturn : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    void return_value(T value) {
        static_cast<TaskResult<T>&>(*state_).value.emplace(std::move(value));
    }
};

template <>
struct TaskReturn<void> : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    void return_void() {}
};

}  // namespace detail

/// The result of work that ends later, and the return type of the coroutines that do such work.
///
/// A task starts inside the call that makes it and runs on if it is dropped; a failure that nobody
/// looked at is then logged. Any number of coroutines may await it, and they resume inside the call
/// that completes it. A member coroutine keeps its Object alive. If what a coroutine awaits can no
/// longer complete, the coroutine is freed where it stands and its own task never completes.
///
/// Parameters must be taken by value, and a lambda that captures must not be a coroutine.
template <class T>
class Task {
public:
    struct promise_type : detail::TaskReturn<T> {
        promise_type() : detail::TaskReturn<T>(detail::NewTaskResult<T>(), nullptr) {}

        template <class First, class... Rest>
        promise_type(First& first, Rest&...)
            : detail::TaskReturn<T>(detail::NewTaskResult<T>(), detail::PinnedReceiver(first)) {}

        Task get_return_object() {
            return Task(this->state_.template UncheckedCast<detail::TaskResult<T>>());
        }
    };

    /// A task that is done already; its result is `T()`.
    Task() = default;

    static Task FromResult(detail::Stored<T> value) {
        const Task task(detail::NewTaskResult<T>());
        task.state_->value.emplace(std::move(value));
        task.state_->Finish();
        return task;
    }

    /// Whether it has ended, well or badly.
    bool IsDone() const { return !state_ || state_->Done(); }
    bool IsFailed() const { return state_ && state_->Failed(); }

    /// The result; throws what the task failed with, or Error if it is not done.
    T Result() const {
        if (state_) state_->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_default_constructible_v<T>) {
                if (!state_) return T();
            }
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state_->value;
            } else {
                return std::move(*state_->value);
            }
        }
    }

    auto operator co_await() const {
        struct Awaiter {
            Task task;
            bool await_ready() const { return task.IsDone(); }
            void await_suspend(std::coroutine_handle<> waiter) const { task.state_->Park(waiter); }
            T await_resume() const { return task.Result(); }
        };
        return Awaiter{*this};
    }

private:
    template <class>
    friend class TaskSource;

    explicit Task(Ref<detail::TaskResult<T>> state) : state_(std::move(state)) {}

    Ref<detail::TaskResult<T>> state_;
};

/// Completes a task from a callback. Copies share the task, and the first outcome stands; each
/// setter tells whether it was the first. When the last copy dies unfinished, the waiters are
/// freed.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(producer_->state); }
    bool IsDone() const { return producer_->state->Done(); }

    bool SetResult(detail::Stored<T> value = {}) const {
        if (IsDone()) return false;
        producer_->state->value.emplace(std::move(value));
        producer_->state->Finish();
        return true;
    }

    bool SetError(std::exception_ptr error) const {
        if (IsDone()) return false;
        producer_->state->SetError(std::move(error));
        producer_->state->Finish();
        return true;
    }

    bool SetCanceled() const {
        return !IsDone() && SetError(std::make_exception_ptr(OperationCanceled()));
    }

private:
    struct Producer {
        Ref<detail::TaskResult<T>> state = detail::NewTaskResult<T>();
        ~Producer() { state->Abandon(); }
    };

    std::shared_ptr<Producer> producer_ = std::make_shared<Producer>();
};

namespace detail {

template <class T>
Task<> ForwardOutcome(Task<T> task, TaskSource<T> target) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            target.SetResult();
        } else {
            target.SetResult(co_await task);
        }
    } catch (...) {
        if (!target.SetError(std::current_exception())) throw;
    }
}

template <class T>
Task<> DiscardResult(Task<T> task) {
    co_await task;
}

}  // namespace detail

/// Waits for `task`, but throws OperationCanceled as soon as `token` is cancelled. Only the wait
/// ends: the work behind `task` runs on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (task.IsDone()) co_return task.Result();

    Task<T> outcome;
    Connection registration;
    {
        // This frame must not own the source, or it would keep alive what it waits for.
        const TaskSource<T> source;
        outcome = source.GetTask();
        registration = token.Register([source] { source.SetCanceled(); });
        token = {};
        detail::ForwardOutcome(std::move(task), source);
    }
    co_return co_await outcome;
}

/// Done when all are, or failed as soon as one fails.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    return WhenAll(std::vector<Task<>>{detail::DiscardResult(std::move(tasks))...});
}

/// As above, with the results in the order of the tasks.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> waits;
    for (const Task<T>& task : tasks) waits.push_back(detail::DiscardResult(task));
    co_await WhenAll(std::move(waits));

    std::vector<T> results;
    for (const Task<T>& task : tasks) results.push_back(task.Result());
    co_return results;
}

/// The index of the first task to end, or its failure.
Task<int> WhenAny(std::vector<Task<>> tasks);

}  // namespace base

#pragma once

#include <coroutine>
#include <variant>

#include "base/any.h"
#include "base/task.h"

namespace base {

class Routine;

/// What a routine can `co_yield`, beside another routine, a Task or a plain value.
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};  ///< After rendering.
struct WaitForGameSeconds {   ///< On the scaled clock.
    float seconds = 0;
};
struct WaitForRealSeconds {
    float seconds = 0;
};

/// A wait that is asked once a frame whether it is over. Yielded as a `Ref`.
class PolledWait : public Object {
public:
    virtual bool KeepWaiting() = 0;
};

/// What a routine last yielded. A plain value, as `Any`, waits one frame.
using Yielded = std::variant<WaitForNextFrame, WaitForEndOfFrame, WaitForGameSeconds,
                             WaitForRealSeconds, Ref<PolledWait>, Routine, Any>;

namespace detail {
class RoutineFrame;
class RoutinePromise;
}  // namespace detail

/// A coroutine that its owner steps: nothing runs until the first `Step`. The engine's runner is
/// the usual owner and honours the waits; anyone else may step one by hand and read them.
///
///     Routine Door::Close() {
///         co_yield WaitForGameSeconds{2};
///         co_yield Swing();  // Another routine, to its end.
///     }
///
/// Copies share one coroutine, which is freed with the last. A member routine keeps its Object
/// alive. As for Task, parameters are taken by value.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    /// No routine: it tests false and has no steps.
    Routine() = default;

    /// Runs to the next `co_yield` and tells whether there was one. An exception from the body ends
    /// the routine and reaches the caller. Throws Error if called from inside the routine itself.
    bool Step() const;

    /// What the last step yielded.
    const Yielded& Current() const;

    bool IsDone() const;
    explicit operator bool() const { return static_cast<bool>(frame_); }
    bool operator==(const Routine&) const = default;

private:
    friend class detail::RoutinePromise;
    Ref<detail::RoutineFrame> frame_;
};

/// A routine that waits frame by frame for `task`, and throws what that fails with.
template <class T>
Routine ToRoutine(Task<T> task);

namespace detail {

class RoutinePromise {
public:
    RoutinePromise() = default;

    template <class First, class... Rest>
    RoutinePromise(First& first, Rest&...) : receiver_(PinnedReceiver(first)) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() const { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error_ = std::current_exception(); }
    void await_transform() = delete;  // A routine yields; only a Task awaits.

    template <class T>
    std::suspend_always yield_value(T value) {
        if constexpr (std::is_null_pointer_v<T>) {
            current_.emplace<WaitForNextFrame>();
        } else if constexpr (std::is_convertible_v<T, Ref<PolledWait>>) {
            current_.emplace<Ref<PolledWait>>(std::move(value));
        } else if constexpr (requires { ToRoutine(value); }) {
            current_.emplace<Routine>(ToRoutine(std::move(value)));
        } else {
            current_ = std::move(value);
        }
        return {};
    }

private:
    friend class base::Routine;

    Ref<Object> receiver_;
    Yielded current_;
    std::exception_ptr error_;
};

}  // namespace detail

template <class T>
Routine ToRoutine(Task<T> task) {
    while (!task.IsDone()) co_yield WaitForNextFrame{};
    task.Result();
}

}  // namespace base

#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "kit/callback_wait.h"

/// Step tasks: callbacks that their owner calls once a tick until they answer true.
namespace diorama::TaskSystem {

/// One step; true once it has finished. A task whose receiver is gone has finished too.
using DoTask = Delegate<bool()>;
using diorama::FutureCall;

/// Told how a task ended: with an exception, or with null.
using Finalizer = Action<std::exception_ptr>;

/// Shared, so that its maker can append to it while it runs.
using TaskSequence = std::shared_ptr<std::vector<DoTask>>;

/// A task that finishes when it is told to: `{wait, &Wait::Done}`.
struct Wait : Object {
    bool Done() const { return finish; }
    bool finish = false;
};

/// The task that has nothing to do.
bool Nothing();

/// Steps the task once; what it throws reaches the caller.
bool Step(const DoTask& task);

/// Steps the task once. One that throws has finished, and nothing is logged.
bool RunTask(const DoTask& task);

/// Runs `todo` in its only step.
DoTask ToTask(Action<> todo);

/// Advances the routine by one CoStep a step, so a timed wait in it lasts just one tick.
DoTask ToTask(Routine coroutine);

inline constexpr std::nullopt_t coEnd = std::nullopt;

/// Advances a stack of nested routines, bottom first, until one yields something other than a
/// routine, a polled wait or a DoTask, and returns that; or `coEnd` when the bottom one has ended.
std::optional<Yielded> CoStep(std::vector<Routine>& list);

/// Routines that yield the next frame until the wait is over or the task has finished.
Routine ToCoroutine(Ref<PolledWait> wait);
Routine ToCoroutine(DoTask task);

/// Runs `coroutine`, passing its timed waits on, and then tells `error` how it ended.
Routine WrapFinally(Routine coroutine, Finalizer error);

/// Finishes when `doIt` throws, after handing the exception to `error`.
DoTask ToTry(DoTask doIt, Finalizer error);

/// As above, but only for exceptions of one class.
template <class Exception>
DoTask ToTry(DoTask doIt, std::type_identity_t<Action<const Exception&>> error) {
    return [doIt = std::move(doIt), error = std::move(error)] {
        try {
            return Step(doIt);
        } catch (const Exception& exception) {
            error(exception);
            return true;
        }
    };
}

/// Tells `error`, once, how `doIt` ended.
DoTask ToFinally(DoTask doIt, Finalizer error);

/// Runs the tasks one after another, several in one step if they finish at once, and empties the
/// slot of each that has finished. What one throws reaches whoever steps the whole.
DoTask ToQueue(TaskSequence list);

/// As ToQueue, but each step starts from the first slot and passes over the empty ones.
DoTask WaitList(TaskSequence list);

/// Waits for `wait` and then for what `future`, if there is one, starts.
Ref<ICallbackWait> Future(Ref<ICallbackWait> wait, FutureCall future);

}  // namespace diorama::TaskSystem

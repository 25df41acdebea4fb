#include "kit/task_system.h"

namespace diorama::TaskSystem {
namespace {

/// The routine that waits for what was yielded; none if that is for the owner to wait for.
Routine NestedRoutine(const Yielded& yielded) {
    if (const auto* routine = std::get_if<Routine>(&yielded)) return *routine;
    if (const auto* wait = std::get_if<Ref<PolledWait>>(&yielded); wait && *wait) {
        return ToCoroutine(*wait);
    }
    if (const auto* value = std::get_if<Any>(&yielded)) {
        if (auto task = value->TryGet<DoTask>()) return ToCoroutine(std::move(*task));
    }
    return {};
}

/// Steps a copy, since the task may append to the list.
bool FinishSlot(std::vector<DoTask>& list, std::size_t index) {
    if (!Step(DoTask(list[index]))) return false;
    At(list, static_cast<long long>(index)) = nullptr;
    return true;
}

}  // namespace

bool Nothing() {
    return true;
}

bool Step(const DoTask& task) {
    return task.Orphaned() || task();
}

bool RunTask(const DoTask& task) {
    try {
        return Step(task);
    } catch (...) {
        return true;
    }
}

DoTask ToTask(Action<> todo) {
    return [todo = std::move(todo)] {
        todo();
        return true;
    };
}

DoTask ToTask(Routine coroutine) {
    return [stack = std::vector{std::move(coroutine)}]() mutable { return !CoStep(stack); };
}

std::optional<Yielded> CoStep(std::vector<Routine>& list) {
    while (!list.empty()) {
        if (!list.back().Step()) {
            if (list.size() == 1) break;
            list.pop_back();
        } else if (Routine nested = NestedRoutine(list.back().Current())) {
            list.push_back(std::move(nested));
        } else {
            return list.back().Current();
        }
    }
    return coEnd;
}

Routine ToCoroutine(Ref<PolledWait> wait) {
    while (wait->KeepWaiting()) co_yield WaitForNextFrame{};
}

Routine ToCoroutine(DoTask task) {
    while (!Step(task)) co_yield WaitForNextFrame{};
}

Routine WrapFinally(Routine coroutine, Finalizer error) {
    std::vector stack{std::move(coroutine)};
    try {
        while (auto yielded = CoStep(stack)) co_yield std::move(*yielded);
        error(nullptr);
    } catch (...) {
        error(std::current_exception());
    }
}

DoTask ToTry(DoTask doIt, Finalizer error) {
    return ToFinally(std::move(doIt), [error = std::move(error)](std::exception_ptr exception) {
        if (exception) error(std::move(exception));
    });
}

DoTask ToFinally(DoTask doIt, Finalizer error) {
    return [doIt = std::move(doIt), error = std::move(error)] {
        std::exception_ptr exception;
        try {
            if (!Step(doIt)) return false;
        } catch (...) {
            exception = std::current_exception();
        }
        error(exception);
        return true;
    };
}

DoTask ToQueue(TaskSequence list) {
    return [list = std::move(list), position = std::size_t{0}]() mutable {
        while (position < list->size() && FinishSlot(*list, position)) ++position;
        return position >= list->size();
    };
}

DoTask WaitList(TaskSequence list) {
    return [list = std::move(list)] {
        for (std::size_t index = 0; index < list->size(); ++index) {
            if ((*list)[index] && !FinishSlot(*list, index)) return false;
        }
        return true;
    };
}

Ref<ICallbackWait> Future(Ref<ICallbackWait> wait, FutureCall future) {
    if (!future) return wait;
    return New<FutureCalllbackWait>(wait, std::move(future));
}

}  // namespace diorama::TaskSystem

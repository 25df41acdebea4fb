/*
 * Lets repeated callers share one run and its outcome, failure included, until Reset.
 */
#include "services/boot/task_run_able.h"

namespace diorama {
namespace {

Task<> Run(std::function<Task<>()> work, TaskSource<> completion) {
    try {
        co_await work();
        completion.SetResult();
    } catch (...) {
        completion.SetError(std::current_exception());
    }
}

}  // namespace

Task<> TaskRunDecorate::RunAsync() {
    if (initializeTask_) return *initializeTask_;

    const TaskSource<> completion;
    // Stored before the work starts, so that a call from inside it finds this task.
    initializeTask_ = completion.GetTask();
    Run(initializeFunc_, completion);
    return completion.GetTask();
}

}  // namespace diorama

/*
 * Keeps one registry of tasks by key, shared by all schedulers, and runs each scheduler's three
 * lists. Scheduling registers a task first and lists it second, so a key clash throws before any
 * list has changed. The run functions work on copies of the lists.
 */
#include "services/boot/cold_task_scheduler.h"

#include "base/global.h"
#include "base/log.h"
#include "base/ordered_map.h"

namespace diorama {
namespace {

struct TaskDict : OrderedMap<std::string, Ref<ITaskRunAble>> {};

void Register(const Ref<ITaskRunAble>& task) {
    // try_emplace leaves an existing entry alone, so the same instance may be scheduled in several
    // stages, while a second instance under its key is refused.
    const auto entry = Global<TaskDict>::Get().try_emplace(std::string(task->Key()), task).first;
    if (entry->second == task) return;
    throw Error("Task:{} already exists in the scheduler with different instance.",
                task->Type().Name());
}

void AddOnce(std::vector<Ref<ITaskRunAble>>& tasks, const Ref<ITaskRunAble>& task) {
    if (std::ranges::find(tasks, task) == tasks.end()) tasks.push_back(task);
}

}  // namespace

Ref<ITaskRunAble> ColdTaskScheduler::GetTaskRunAble(std::string_view key) {
    const auto* task = Global<TaskDict>::Get().Find(key);
    return task ? *task : nullptr;
}

void ColdTaskScheduler::ScheduleTaskParallel(const Ref<ITaskRunAble>& task, bool isBlocking) {
    Register(task);
    AddOnce(isBlocking ? blockingTasks_ : nonBlockingTasks_, task);
}

void ColdTaskScheduler::ScheduleTaskSequence(const Ref<ITaskRunAble>& task) {
    Register(task);
    blockSequenceTasks_.push_back(task);
}

void ColdTaskScheduler::ScheduleTaskParallel(const ColdTaskScheduler& scheduler) {
    // Duplicates are looked for within each group only. No registering is needed, since these
    // tasks were registered when `scheduler` took them.
    for (const auto& task : scheduler.blockingTasks_) AddOnce(blockingTasks_, task);
    for (const auto& task : scheduler.nonBlockingTasks_) AddOnce(nonBlockingTasks_, task);
    for (const auto& task : scheduler.blockSequenceTasks_) AddOnce(blockSequenceTasks_, task);
}

Task<> ColdTaskScheduler::RunInTurn(Tasks tasks) {
    for (const auto& task : tasks) {
        try {
            co_await task->RunAsync();
        } catch (...) {
            // The original exception stays nested inside the one that names the task.
            std::throw_with_nested(Error("taskName:{}", task->Type().Name()));
        }
    }
}

Task<> ColdTaskScheduler::RunTogether(Tasks tasks) {
    std::vector<Task<>> runs;
    // Every task is started before any is waited for.
    for (const auto& task : tasks) runs.push_back(task->RunAsync());
    return WhenAll(std::move(runs));
}

Task<> ColdTaskScheduler::StartAll(Tasks tasks) {
    for (const auto& task : tasks) LogFailure(task->RunAsync());
    return {};
}

Task<> LogFailure(Task<> task) {
    try {
        co_await task;
    } catch (...) {
        Log::Exception();
    }
}

}  // namespace diorama

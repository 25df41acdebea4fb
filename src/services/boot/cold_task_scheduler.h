#pragma once

#include <vector>

#include "services/boot/task_run_able.h"

namespace diorama {

struct ColdSchedulerDefine {
    static constexpr std::string_view OnAppStart = "OnAppStart";
    static constexpr std::string_view OnDefault = "OnDefault";  ///< Its tasks are run by key.
    static constexpr std::string_view OnAssetSystemOver = "OnAssetSystemOver";
    static constexpr std::string_view OnSchemaToolOver = "OnSchemaToolOver";
    static constexpr std::string_view OnAvatarInfoOver = "OnAvatarInfoOver";
    static constexpr std::string_view OnAfterColdStart = "OnAfterColdStart";
};

/// The keys of the cold tasks that others wait for.
struct ColdTaskKey {
    static constexpr std::string_view kAssetsystemInit = "TaskAssetsystemInit";
    static constexpr std::string_view kQualitySettingInit = "TaskQualitySettingInit";
    static constexpr std::string_view kSchemaToolInit = "TaskSchemaToolInit";
    static constexpr std::string_view kAvatarAccountInfoInit = "TaskAvatarAccountInfoInit";
    static constexpr std::string_view kBasicLoadComplete = "TaskBasicLoadComplete";
};

/// The cold tasks of one stage of the start, in three groups that each run once. Scheduling a task
/// also makes it known by its key, and throws Error if another has that key.
class ColdTaskScheduler final : public Object {
public:
    /// Null for a key that no scheduler has.
    static Ref<ITaskRunAble> GetTaskRunAble(std::string_view key);

    void ScheduleTaskParallel(const Ref<ITaskRunAble>& task, bool isBlocking);
    void ScheduleTaskSequence(const Ref<ITaskRunAble>& task);

    /// Takes on the tasks of `scheduler` that this one lacks.
    void ScheduleTaskParallel(const ColdTaskScheduler& scheduler);

    /// Runs its tasks one by one. The first to fail ends it, and is named in the error.
    Task<> OnRunBlockingSequence() { return runSequence_.RunAsync(); }
    Task<> OnRunBlockingTasks() { return runBlocking_.RunAsync(); }

    /// Done as soon as its tasks have been started. Their failures are logged.
    Task<> OnRunNonBlockingTasks() { return runNonBlocking_.RunAsync(); }

private:
    using Tasks = std::vector<Ref<ITaskRunAble>>;

    static Task<> RunInTurn(Tasks tasks);
    static Task<> RunTogether(Tasks tasks);
    static Task<> StartAll(Tasks tasks);

    Tasks blockSequenceTasks_;
    Tasks blockingTasks_;
    Tasks nonBlockingTasks_;
    TaskRunDecorate runSequence_{[this] { return RunInTurn(blockSequenceTasks_); }};
    TaskRunDecorate runBlocking_{[this] { return RunTogether(blockingTasks_); }};
    TaskRunDecorate runNonBlocking_{[this] { return StartAll(nonBlockingTasks_); }};
};

/// Ends well whatever `task` does, and logs its failure.
Task<> LogFailure(Task<> task);

}  // namespace diorama

#pragma once

#include "kit/orm_task.h"

namespace diorama {

class OrmSimpleTask;

/// What a simple task's callback is given, to end its task by, now or later.
using TaskNotifier = Ref<OrmSimpleTask>;

/// A task that is one callback.
class OrmSimpleTask : public OrmBaseTask {
public:
    Any LastTaskResult;  ///< What it was started with: in a queue, the previous task's result.

    /// Without a callback it finishes as it starts.
    explicit OrmSimpleTask(Action<TaskNotifier> action = {}) : action_(std::move(action)) {}

    /// The task that calls `callback` with `params` when it starts. How it ends depends on the
    /// kind:
    ///
    ///     void(TaskNotifier, Params...)   when the callback says so
    ///     Ref<OrmBaseTask>(Params...)     with the task that is returned
    ///     void(Params...)                 when the callback returns
    template <class Callback, class... Params>
    static Ref<OrmBaseTask> Create(Callback callback, Params... params);

    void Update() override {}

private:
    void OnStart(const Any& arg) override;
    void OnStop() override {}

    Action<TaskNotifier> action_;
};

/// Stands for a task that is made only when its turn comes, and shares that task's outcome.
class OrmTaskProxy : public OrmBaseTask {
public:
    explicit OrmTaskProxy(Delegate<Ref<OrmBaseTask>()> factory) : factory_(std::move(factory)) {}

    TaskStatus Status() const override { return task_ ? task_->Status() : OrmBaseTask::Status(); }
    void Update() override;

private:
    void OnStart(const Any& arg) override;
    void OnStop() override;

    Delegate<Ref<OrmBaseTask>()> factory_;
    Ref<OrmBaseTask> task_;
};

template <class Callback, class... Params>
Ref<OrmBaseTask> OrmSimpleTask::Create(Callback callback, Params... params) {
    if constexpr (std::is_invocable_v<const Callback&, TaskNotifier, Params...>) {
        return New<OrmSimpleTask>([=](TaskNotifier task) { callback(task, params...); });
    } else if constexpr (std::is_invocable_r_v<Ref<OrmBaseTask>, const Callback&, Params...>) {
        return New<OrmTaskProxy>([=] { return callback(params...); });
    } else {
        return New<OrmSimpleTask>([=](TaskNotifier task) {
            callback(params...);
            task->Finish();
        });
    }
}

}  // namespace diorama

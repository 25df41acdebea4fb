#pragma once

#include "kit/orm_simple_task.h"

namespace diorama {

/// A task made of other tasks, which it owns and updates, and to which it gives its time-out.
class OrmTaskGroup : public OrmBaseTask {
public:
    /// Asked at each update. True stops the group, which fails it.
    Delegate<bool()> IsCancel;

    /// A task that is done already is ignored.
    void Add(Ref<OrmBaseTask> task);

    /// Adds what OrmSimpleTask::Create makes of these.
    template <class Callback, class... Params>
        requires(!std::is_convertible_v<Callback, Ref<OrmBaseTask>>)
    void Add(Callback callback, Params... params) {
        Add(OrmSimpleTask::Create(std::move(callback), std::move(params)...));
    }

    void Remove(const Ref<OrmBaseTask>& task);

    /// Of a queue, those that wait their turn; of a parallel group, those that have not ended.
    const std::vector<Ref<OrmBaseTask>>& GetTasksList() const { return tasks_; }

protected:
    std::vector<Ref<OrmBaseTask>> tasks_;
};

/// Runs its children all at once, last first. It ends when all have, and fails if any has failed.
class OrmTaskParallel : public OrmTaskGroup {
public:
    bool Cancelled = false;

    void Update() override;

private:
    void OnStart(const Any& arg) override;
    void OnStop() override;

    bool childFailed_ = false;
};

/// Runs its children in turn, starting each with the result of the one before, and ends with the
/// last result or the first failure. Its time-out applies to each step, not to the whole.
class OrmTaskQueue : public OrmTaskGroup {
public:
    const Ref<OrmBaseTask>& GetCurrentTask() const { return current_; }

    void Update() override;

private:
    void OnStart(const Any&) override {}
    void OnStop() override;
    void UpdateCurrent();
    void StartNext();

    Ref<OrmBaseTask> current_;
};

}  // namespace diorama

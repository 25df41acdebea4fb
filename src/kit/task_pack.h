#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "kit/task_system.h"

namespace diorama::TaskSystem {

/// A container of step tasks. A task leaves it by finishing or by throwing, and may add to it or
/// clear it while it runs.
class TaskPack {
public:
    virtual ~TaskPack() = default;

    virtual bool Empty() const = 0;

    /// One tick. Tells whether the container is empty afterwards.
    virtual bool Run() = 0;

    /// Drops the tasks without stepping them.
    virtual void Clear() = 0;
};

/// Steps all its tasks in order, also those that are added during the run.
class TaskSet final : public TaskPack {
public:
    void Add(DoTask task) { tasks_.push_back(std::move(task)); }

    bool Empty() const override { return tasks_.empty(); }
    bool Run() override;
    void Clear() override { tasks_.clear(); }

private:
    std::vector<DoTask> tasks_;
};

/// Steps only the tasks with the lowest priority number.
class TaskPioritySet final : public TaskPack {
public:
    void Add(DoTask task, int priority) { groups_[priority].Add(std::move(task)); }

    bool Empty() const override;
    bool Run() override;
    void Clear() override;

private:
    std::map<int, TaskSet> groups_;  // Only Run removes one, since it may be walking it.
};

/// Steps only its first task.
class TaskQueue final : public TaskPack {
public:
    void Add(DoTask task) { tasks_.push_back(std::move(task)); }

    bool Empty() const override { return tasks_.empty(); }
    bool Run() override;
    void Clear() override { tasks_.clear(); }

private:
    std::deque<DoTask> tasks_;
};

/// Steps all its named tasks. Changes made during a run take effect at its end, or, if it was also
/// cleared, at the end of the next.
class TaskMap final : public TaskPack {
public:
    /// Adds or replaces the task of that name; an empty task removes it.
    void Set(std::string_view key, DoTask task);

    /// A removal that has not taken effect yet still counts.
    bool Contains(std::string_view key) const;

    bool Empty() const override { return tasks_.empty() && deferred_.empty(); }
    bool Run() override;
    void Clear() override;

private:
    OrderedMap<std::string, DoTask> tasks_;
    OrderedMap<std::string, DoTask> deferred_;
    bool running_ = false;
    bool clear_ = false;
};

}  // namespace diorama::TaskSystem

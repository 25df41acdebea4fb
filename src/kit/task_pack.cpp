#include "kit/task_pack.h"

#include <algorithm>

namespace diorama::TaskSystem {
namespace {

/// Steps the task at `index`, which may change `tasks`, and removes it if it has finished.
template <class Tasks>
bool RunAt(Tasks& tasks, std::size_t index) {
    const DoTask task = tasks[index];
    if (!RunTask(task)) return false;
    if (index < tasks.size() && tasks[index] == task) tasks.erase(tasks.begin() + index);
    return true;
}

}  // namespace

bool TaskSet::Run() {
    for (std::size_t index = 0; index < tasks_.size();) {
        if (!RunAt(tasks_, index)) ++index;
    }
    return Empty();
}

bool TaskPioritySet::Empty() const {
    return std::ranges::all_of(groups_, [](const auto& group) { return group.second.Empty(); });
}

bool TaskPioritySet::Run() {
    std::erase_if(groups_, [](const auto& group) { return group.second.Empty(); });
    if (!groups_.empty()) groups_.begin()->second.Run();
    return Empty();
}

void TaskPioritySet::Clear() {
    for (auto& [priority, group] : groups_) group.Clear();
}

bool TaskQueue::Run() {
    if (!Empty()) RunAt(tasks_, 0);
    return Empty();
}

void TaskMap::Set(std::string_view key, DoTask task) {
    if (running_) {
        deferred_[key] = std::move(task);
    } else if (task) {
        tasks_[key] = std::move(task);
    } else {
        tasks_.erase(key);
    }
}

bool TaskMap::Contains(std::string_view key) const {
    return tasks_.contains(key) || deferred_.contains(key);
}

bool TaskMap::Run() {
    running_ = true;
    for (auto& [key, task] : tasks_) {
        if (RunTask(task)) task = nullptr;
    }
    tasks_.EraseIf([](const auto& entry) { return !entry.second; });
    running_ = false;

    if (std::exchange(clear_, false)) {
        tasks_.clear();
    } else {
        for (auto& [key, task] : std::exchange(deferred_, {})) Set(key, std::move(task));
    }
    return Empty();
}

void TaskMap::Clear() {
    if (running_) {
        clear_ = true;
    } else {
        tasks_.clear();
    }
}

}  // namespace diorama::TaskSystem

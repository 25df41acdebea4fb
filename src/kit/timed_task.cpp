/*
 * Runs frame-ticked tasks, alone or in groups. A started task is held by the manager, whose update
 * ticks it until it ends, throws or is stopped. Finish and Fail only set the status and notify
 * listeners; whoever ticks the task reads that status afterwards and lets go of it. A list or
 * sequence is itself a task: it drives its children through their hooks and turns their outcome
 * into its own. The timer stands apart, with a clock that starts at zero.
 */
#include "kit/timed_task.h"

#include <ranges>

#include "base/log.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"

namespace diorama::timed {

using std::views::reverse;

void BaseTask::Start() {
    if (IsChild) return;
    const Ref self(this);
    status_ = TaskStatus::Running;
    // Added before OnStart, so that a hook which calls Stop finds the task in the manager.
    TaskManager::Instance()->Add(self);
    OnStart();
}

void BaseTask::Stop() {
    if (IsChild) return;
    // The manager's reference may be the last one; this keeps the task alive through Finish and
    // OnStop.
    const Ref self(this);
    TaskManager::Instance()->Remove(self);
    Finish();
    OnStop();
}

void BaseTask::Finish() {
    const Ref self(this);
    status_ = TaskStatus::Finish;
    onFinish_(Result, ErrorInfo);
}

void BaseTask::Fail() {
    const Ref self(this);
    status_ = TaskStatus::Fail;
    onFail_(Result, ErrorInfo);
}

void BaseTask::Finish(Any result) {
    Result = std::move(result);
    Finish();
}

void BaseTask::Fail(std::string errorInfo) {
    ErrorInfo = std::move(errorInfo);
    Fail();
}

void BaseTask::AddListener(Listener onFinish, Listener onFail) {
    onFinish_ += std::move(onFinish);
    onFail_ += std::move(onFail);
}

void BaseTask::RemoveListener() {
    onFinish_.Clear();
    onFail_.Clear();
}

void TaskHolder::Remove(const Ref<BaseTask>& task) {
    if (const auto found = std::ranges::find(tasks_, task); found != tasks_.end())
        tasks_.erase(found);
}

void TaskManager::Update() {
    for (const auto& task : Snapshot(tasks_ | reverse)) {
        if (std::ranges::find(tasks_, task) == tasks_.end()) continue;  // Stopped by another.
        try {
            task->Update();
            // A running task stays. One that ended, or threw, falls through to Remove; after a
            // throw its status is unchanged and no listener is told.
            if (!task->IsFinish() && !task->IsFail()) continue;
        } catch (const std::exception& error) {
            Log::Error("{0} : {1}", task->Type().Name(), error.what());
        }
        Remove(task);
    }
}

void TaskList::Add(Ref<BaseTask> task) {
    task->IsChild = true;
    tasks_.push_back(std::move(task));
}

void TaskList::OnStart() {
    // Calls the hook directly, since Start ignores a child; this does not set the child's status
    // to Running.
    for (const auto& child : Snapshot(tasks_ | reverse)) child->OnStart();
}

void TaskList::Update() {
    for (const auto& child : Snapshot(tasks_ | reverse)) {
        child->Update();
        if (child->IsFail()) {
            // Stops the failing child along with the others and empties the list before listeners
            // hear of the failure.
            OnStop();
            return Fail(child->ErrorInfo);
        }
        if (child->IsFinish()) {
            child->OnStop();
            Remove(child);
        }
    }
    // A list without children therefore finishes on its first update.
    if (tasks_.empty() && !IsFail()) Finish();
}

void TaskList::OnStop() {
    for (const auto& child : Snapshot(tasks_ | reverse)) child->OnStop();
    tasks_.clear();
}

void TaskSequence::Add(Ref<BaseTask> task) {
    task->IsChild = true;
    tasks_.push_back(std::move(task));
}

void TaskSequence::Update() {
    if (const Ref<BaseTask> child = current_) {
        child->Update();
        const bool failed = child->IsFail();
        if (!failed && !child->IsFinish()) return;
        child->OnStop();
        current_ = nullptr;
        // After a success the next child starts in this same update, but is first ticked in the
        // following one.
        if (!failed) return;
        tasks_.clear();
        return Fail();
    }
    if (IsFail()) return;
    if (tasks_.empty()) return Finish();

    current_ = tasks_.front();
    tasks_.erase(tasks_.begin());
    current_->OnStart();
}

void TaskSequence::OnStop() {
    // Waiting children have not been started, so they have nothing to stop.
    if (current_) current_->OnStop();
}

void TaskTimer::AddTask(float interval, Action<> action) {
    entries_.push_back({tickTime_ + interval, std::move(action)});
}

void TaskTimer::Update() {
    tickTime_ += engine::Time::Delta();
    // A callback may add entries, which wait for the next update, or clear them all.
    for (std::size_t index = entries_.size(); index-- > 0;) {
        if (index >= entries_.size() || tickTime_ < entries_[index].due) continue;
        const Action<> action = std::move(entries_[index].action);
        // Erased before the call, because the action may change the entries. If entry 2 of 3 adds
        // one, it lands at index 2 again while the walk goes on to 1.
        entries_.erase(entries_.begin() + index);
        if (action) action();
    }
}

}  // namespace diorama::timed

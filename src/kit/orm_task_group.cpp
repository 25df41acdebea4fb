#include "kit/orm_task_group.h"

#include <ranges>

#include "base/snapshot.h"

namespace diorama {

using std::views::reverse;

void OrmTaskGroup::Add(Ref<OrmBaseTask> task) {
    if (task->IsDone()) return;
    if (task->Status() != TaskStatus::Running) task->IsChild = true;
    tasks_.push_back(std::move(task));
}

void OrmTaskGroup::Remove(const Ref<OrmBaseTask>& task) {
    std::erase(tasks_, Ref(task));
}

void OrmTaskParallel::OnStart(const Any&) {
    for (const auto& child : Snapshot(tasks_ | reverse)) {
        child->Start();
        child->timeout = timeout;
    }
}

void OrmTaskParallel::Update() {
    const Ref self(this);
    if (IsCancel && IsCancel()) {
        Cancelled = true;
        if (!IsDone()) Fail();
        return Stop();
    }

    for (const auto& child : Snapshot(tasks_ | reverse)) {
        child->Update();
        if (!child->IsDone()) continue;
        const bool failed = child->IsFail();
        child->Stop();
        if (failed) {
            ErrorInfo = child->ErrorInfo;
            childFailed_ = true;
        }
        Remove(child);
    }

    // A group that was stopped has no children either, and must stay failed.
    if (tasks_.empty() && !IsDone()) childFailed_ ? Fail() : Finish();
}

void OrmTaskParallel::OnStop() {
    for (const auto& child : Snapshot(tasks_ | reverse)) child->Stop();
    tasks_.clear();
}

void OrmTaskQueue::Update() {
    const Ref self(this);
    if (IsCancel && IsCancel()) {
        Stop();
        if (!IsDone()) Fail();
    } else if (current_) {
        UpdateCurrent();
    } else if (!IsFail()) {
        tasks_.empty() ? Finish() : StartNext();
    }
}

void OrmTaskQueue::UpdateCurrent() {
    const Ref<OrmBaseTask> child = current_;
    child->Update();
    if (child->IsFinish()) {
        Result = child->Result;
        child->Stop();
        current_ = nullptr;
    } else if (child->IsFail()) {
        ErrorInfo = child->ErrorInfo;
        current_ = nullptr;
        tasks_.clear();
        Fail();
    }
}

void OrmTaskQueue::StartNext() {
    current_ = tasks_.front();
    tasks_.erase(tasks_.begin());
    current_->timeout = timeout;
    current_->Start(Result);
    RestartClock();
}

void OrmTaskQueue::OnStop() {
    if (current_) current_->Stop();
}

}  // namespace diorama

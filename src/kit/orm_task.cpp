#include "kit/orm_task.h"

#include "base/log.h"
#include "base/snapshot.h"
#include "engine/scene/waits.h"

namespace diorama {

Ref<OrmBaseTask> OrmBaseTask::Start(const Any& arg) {
    const Ref self(this);
    if (status_ != TaskStatus::None) return self;

    status_ = TaskStatus::Running;
    if (!IsChild) {
        OrmTaskManager::Instance()->Add(self);
        added_ = true;
    }
    try {
        OnStart(arg);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    started_ = true;
    RestartClock();
    return self;
}

void OrmBaseTask::Stop() {
    // Cleared first, so that a listener that stops the task again does not repeat OnStop.
    if (!std::exchange(started_, false)) return;

    const Ref self(this);
    if (std::exchange(added_, false)) OrmTaskManager::Instance()->Remove(self);
    if (!IsDone()) Fail();
    try {
        OnStop();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void OrmBaseTask::Finish() {
    if (std::exchange(status_, TaskStatus::Finish) == TaskStatus::Finish) return;
    const Ref self(this);
    if (reportsCompletion_) onComplete_(true);
    onFinish_(Result);
}

void OrmBaseTask::Fail() {
    if (std::exchange(status_, TaskStatus::Fail) == TaskStatus::Fail) return;
    const Ref self(this);
    if (reportsCompletion_) onComplete_(false);
    onFail_(ErrorInfo);
}

void OrmBaseTask::Finish(Any result) {
    if (status_ == TaskStatus::Finish) return;
    Result = std::move(result);
    Finish();
}

void OrmBaseTask::Fail(std::string errorInfo) {
    if (status_ == TaskStatus::Fail) return;
    ErrorInfo = std::move(errorInfo);
    Fail();
}

bool OrmBaseTask::IsTimeOut() const {
    return Status() == TaskStatus::Running && engine::Time::Now() - startTime_ > timeout;
}

void OrmBaseTask::RestartClock() {
    startTime_ = engine::Time::Now();
}

Task<> OrmBaseTask::Wait() {
    co_await engine::WaitUntil([this] { return IsDone(); });
}

void OrmBaseTask::AddFinishListener(Action<const Any&> listener) {
    if (listener && IsFinish()) return listener(Result);
    onFinish_ += std::move(listener);
}

void OrmBaseTask::AddFailListener(Action<const std::string&> listener) {
    if (listener && IsFail()) return listener(ErrorInfo);
    onFail_ += std::move(listener);
}

void OrmBaseTask::RemoveListener() {
    onFinish_.Clear();
    onFail_.Clear();
    reportsCompletion_ = false;
}

void OrmTaskManager::Remove(const Ref<OrmBaseTask>& task) {
    if (const auto found = std::ranges::find(tasks_, task); found != tasks_.end())
        tasks_.erase(found);
}

void OrmTaskManager::Update() {
    for (const Ref<OrmBaseTask>& task : Snapshot(tasks_)) {
        const bool ended = !Guarded([&] { task->Update(); }) || task->IsDone();
        if (!ended && !task->IsTimeOut()) continue;
        Remove(task);
        task->Stop();
        if (!ended) task->TimeOut = true;
    }
}

}  // namespace diorama

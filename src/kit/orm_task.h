#pragma once

#include "base/any.h"
#include "base/event.h"
#include "base/task.h"
#include "kit/singleton.h"

namespace diorama {

/// Work that is started once and updated every frame until it finishes, fails or times out.
/// OrmTaskManager keeps and updates a started task, unless it is the child of a group.
class OrmBaseTask : public Object {
public:
    enum class TaskStatus { None, Running, Finish, Fail };

    Any Result;
    std::string ErrorInfo;
    float timeout = 30;    ///< Seconds of game time.
    bool TimeOut = false;  ///< Set after the listeners have heard of the failure.
    bool IsChild = false;

    /// Does nothing if the task has been started or has ended. What OnStart throws fails the task.
    Ref<OrmBaseTask> Start(const Any& arg = {});

    /// Ends a started task: fails it unless it has ended, then calls OnStop.
    void Stop();

    virtual void Update() = 0;

    /// Each tells its listeners once, but either overturns the other.
    virtual void Finish();
    virtual void Fail();
    void Finish(Any result);
    void Fail(std::string errorInfo);

    virtual TaskStatus Status() const { return status_; }
    bool IsFinish() const { return Status() == TaskStatus::Finish; }
    bool IsFail() const { return Status() == TaskStatus::Fail; }
    bool IsDone() const { return IsFinish() || IsFail(); }
    bool IsTimeOut() const;

    /// Completes on the first frame that finds the task done, whether it finished or failed.
    Task<> Wait();

    /// These two call the listener at once, and do not keep it, if that outcome has come.
    void AddFinishListener(Action<const Any&> listener);
    void AddFailListener(Action<const std::string&> listener);

    /// Told whether the task succeeded, before the other listeners; never about a past outcome.
    void AddCompleteListener(Action<bool> listener) { onComplete_ += std::move(listener); }

    void RemoveFinishListener(const Action<const Any&>& listener) { onFinish_ -= listener; }
    void RemoveFailListener(const Action<const std::string&>& listener) { onFail_ -= listener; }
    void RemoveCompleteListener(const Action<bool>& listener) { onComplete_ -= listener; }

    /// Drops every listener, and silences complete listeners that are added later.
    void RemoveListener();

protected:
    virtual void OnStart(const Any& arg) = 0;
    virtual void OnStop() = 0;

    /// Has the time-out count from now.
    void RestartClock();

private:
    TaskStatus status_ = TaskStatus::None;
    Event<const Any&> onFinish_;
    Event<const std::string&> onFail_;
    Event<bool> onComplete_;
    float startTime_ = 0;
    bool started_ = false;
    bool added_ = false;
    bool reportsCompletion_ = true;
};

/// Owns and updates the top-level tasks. The frame pump calls Update.
class OrmTaskManager : public Singleton<OrmTaskManager> {
public:
    void Add(Ref<OrmBaseTask> task) { tasks_.push_back(std::move(task)); }
    void Remove(const Ref<OrmBaseTask>& task);

    /// Updates each task, and stops those that have ended, thrown or timed out.
    void Update();

private:
    std::vector<Ref<OrmBaseTask>> tasks_;
};

}  // namespace diorama

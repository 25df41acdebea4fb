#pragma once

#include <variant>

#include "base/any.h"
#include "base/event.h"
#include "kit/singleton.h"

/// A simpler kind of frame-ticked task than OrmBaseTask: it has no time-out and no start argument,
/// stopping it finishes it, and every end call notifies, however often it is made.
namespace diorama::timed {

class BaseTask : public Object {
public:
    enum class TaskStatus { None, Running, Finish, Fail };

    /// Given the result and the error text.
    using Listener = Action<const Any&, const std::string&>;

    Any Result;
    std::string ErrorInfo;
    bool IsChild = false;  ///< A child ignores Start and Stop: its group calls its hooks.

    void Start();
    void Stop();

    virtual void Finish();
    virtual void Fail();
    void Finish(Any result);
    void Fail(std::string errorInfo);

    TaskStatus Status() const { return status_; }
    bool IsFinish() const { return status_ == TaskStatus::Finish; }
    bool IsFail() const { return status_ == TaskStatus::Fail; }

    void AddListener(Listener onFinish, Listener onFail = {});
    void RemoveListener(const Listener& onFinish) { onFinish_ -= onFinish; }
    void RemoveListener();

    virtual void Update() = 0;
    virtual void OnStart() {}
    virtual void OnStop() = 0;

private:
    TaskStatus status_ = TaskStatus::None;
    Event<const Any&, const std::string&> onFinish_;
    Event<const Any&, const std::string&> onFail_;
};

/// A task that is given the ShareData of the TaskQueue<T> that it is added to.
template <class T>
class BaseTaskShareData : public BaseTask {
public:
    T ShareData{};
};

/// Tasks in the order of adding, for those who run them.
class TaskHolder {
public:
    /// Removes its first occurrence.
    void Remove(const Ref<BaseTask>& task);
    const std::vector<Ref<BaseTask>>& GetTasksList() const { return tasks_; }

protected:
    std::vector<Ref<BaseTask>> tasks_;
};

/// Owns and updates the started tasks, last first, and drops those that end without stopping them.
/// The frame pump calls Update.
class TaskManager : public Singleton<TaskManager>, public TaskHolder {
public:
    void Add(Ref<BaseTask> task) { tasks_.push_back(std::move(task)); }
    void Update();
};

/// Runs its children all at once, last first. The first failure stops the others and fails the
/// list.
class TaskList : public BaseTask, public TaskHolder {
public:
    void Add(Ref<BaseTask> task);

    void Update() override;
    void OnStart() override;
    void OnStop() override;
};

/// Runs its children in turn. The first failure drops the rest and fails the queue.
class TaskSequence : public BaseTask, public TaskHolder {
public:
    void Add(Ref<BaseTask> task);

    void Update() override;
    void OnStop() override;

private:
    Ref<BaseTask> current_;
};

/// A sequence with a value for its children: each gets a copy, so one to be shared is a `Ref`.
template <class T = std::monostate>
class TaskQueue : public TaskSequence {
public:
    T ShareData{};

    void Add(Ref<BaseTask> task) {
        if (const auto sharer = task.As<BaseTaskShareData<T>>()) sharer->ShareData = ShareData;
        TaskSequence::Add(std::move(task));
    }
};

/// Delayed callbacks on a clock of its own, which its owner advances once a frame.
class TaskTimer {
public:
    void AddTask(float interval, Action<> action);

    /// Adds the frame's game time, and runs what is due, newest first. What a callback throws
    /// reaches the caller; the others that are due then run on the next update.
    void Update();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        float due;
        Action<> action;
    };

    std::vector<Entry> entries_;
    float tickTime_ = 0;
};

}  // namespace diorama::timed

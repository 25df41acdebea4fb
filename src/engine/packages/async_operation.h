#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/routine.h"
#include "engine/platform/forward.h"

namespace engine {

enum class OperationStatus { None, Processing, Succeed, Failed };

/// Work of the package layer that takes frames, or that can be forced to end at once. Its task
/// completes when it is done and never fails: the outcome is in `Status` and `LastError`.
class AsyncOperation : public Object {
public:
    OperationStatus Status() const { return status_; }
    bool IsDone() const { return status_ >= OperationStatus::Succeed; }
    bool Succeeded() const { return status_ == OperationStatus::Succeed; }
    const std::string& LastError() const { return error_; }

    Task<> GetTask() const { return done_.GetTask(); }

    /// Has `callback` called once when the operation is done; at once, if it is.
    void OnCompleted(Action<> callback);

    /// Has it run from the next update on. Higher priorities go first. A second call does nothing.
    void Start(int priority = 0);

    /// Runs it to its end now, blocking on the network if need be.
    void WaitForAsyncComplete();

protected:
    /// The work: it yields to wait a frame, and throws to fail.
    virtual Routine Run() = 0;

    /// For `while (!Ready(x)) co_yield WaitForNextFrame();`. They block if this is being forced.
    bool Ready(AsyncOperation& other) const;
    bool Ready(WebTransfer& transfer) const;

    /// Fails it without calling the callbacks. Those who await it resume.
    void Abort(std::string reason);

private:
    friend class OperationSystem;

    void Step();
    void Finish(OperationStatus status, std::string error);

    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    bool forced_ = false;
    bool stepping_ = false;
    Routine routine_;
    Event<> completed_;
    TaskSource<> done_;
};

/// Makes an operation and starts it.
template <class Operation, class... Args>
Ref<Operation> StartOperation(Args&&... args) {
    const auto operation = New<Operation>(std::forward<Args>(args)...);
    operation->Start();
    return operation;
}

/// Done when all the operations are. It fails if any did, with their errors, one a line.
class WaitAllCompleteOperations final : public AsyncOperation {
public:
    explicit WaitAllCompleteOperations(std::vector<Ref<AsyncOperation>> operations)
        : operations_(std::move(operations)) {}

private:
    Routine Run() override;

    std::vector<Ref<AsyncOperation>> operations_;
};

/// Steps the running operations once a frame, within a time budget.
class OperationSystem {
public:
    static OperationSystem& Get();

    OperationSystem();
    ~OperationSystem();

    /// No further operation is stepped in a frame once this much real time has gone. 0 is no limit.
    int maxTimeSliceMs = 0;

private:
    friend class AsyncOperation;

    void Update();

    std::multimap<int, Ref<AsyncOperation>, std::greater<>> running_;  // By priority.
    Connection updating_;
};

}  // namespace engine

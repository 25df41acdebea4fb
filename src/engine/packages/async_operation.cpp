/*
 * Drives operations written as coroutines, either step by step from OperationSystem's update or in
 * a closed loop by WaitForAsyncComplete. Start creates the routine and registers the operation,
 * Step advances it, and Finish records the outcome, calls the listeners and completes the task. A
 * forced operation blocks inside Ready instead of yielding, so the force passes down to whatever
 * it waits for.
 */
#include "engine/packages/async_operation.h"

#include "base/global.h"
#include "base/log.h"
#include "engine/platform/web_request.h"
#include "engine/scene/frame.h"

namespace engine {

void AsyncOperation::OnCompleted(Action<> callback) {
    if (IsDone()) {
        callback();
    } else {
        completed_ += std::move(callback);
    }
}

void AsyncOperation::Start(int priority) {
    // Starting twice has no effect, which lets WaitForAsyncComplete call this whatever the state.
    if (status_ != OperationStatus::None) return;
    status_ = OperationStatus::Processing;
    routine_ = Run();
    OperationSystem::Get().running_.emplace(priority, this);
}

void AsyncOperation::WaitForAsyncComplete() {
    // Waiting from within its own step would enter the routine again while it is still running.
    if (stepping_ && !IsDone()) throw Error("an operation cannot wait for itself");
    // A callback may drop the last outside reference, and the loop still has to read the status.
    const Ref pin(this);
    Start();
    forced_ = true;
    while (!IsDone()) Step();
}

bool AsyncOperation::Ready(AsyncOperation& other) const {
    if (forced_) other.WaitForAsyncComplete();
    return other.IsDone();
}

bool AsyncOperation::Ready(WebTransfer& transfer) const {
    if (forced_) transfer.Wait();
    return transfer.IsDone();
}

void AsyncOperation::Abort(std::string reason) {
    // Cleared first, so that Finish finds no callbacks to call; the task still completes.
    completed_.Clear();
    Finish(OperationStatus::Failed, std::move(reason));
}

void AsyncOperation::Step() {
    const Routine routine = routine_;  // The step may abort its own operation.
    bool more = false;
    std::optional<std::string> error;
    stepping_ = true;
    try {
        more = routine.Step();
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    stepping_ = false;
    if (!more)
        Finish(error ? OperationStatus::Failed : OperationStatus::Succeed, error.value_or(""));
}

void AsyncOperation::Finish(OperationStatus status, std::string error) {
    // The first ending counts. If a step aborts its own operation, the Finish that follows in Step
    // changes nothing.
    if (IsDone()) return;
    const Ref pin(this);
    status_ = status;
    error_ = std::move(error);
    // The routine keeps its operation alive, so it is let go as soon as it has ended.
    routine_ = {};
    for (const auto& callback : std::exchange(completed_, {}).Listeners()) Guarded(callback);
    done_.SetResult();
}

Routine WaitAllCompleteOperations::Run() {
    std::string errors;
    for (const Ref<AsyncOperation>& operation : operations_) {
        while (!Ready(*operation)) co_yield WaitForNextFrame();
        // A failure does not stop the wait: the rest are still finished, and their errors are
        // gathered one to a line.
        if (!operation->Succeeded()) errors += operation->LastError() + '\n';
    }
    if (!errors.empty()) throw Error(errors);
}

OperationSystem& OperationSystem::Get() {
    return Global<OperationSystem>::Get();
}

OperationSystem::OperationSystem()
    : updating_(OnPhase(Phase::Waits).Connect([] { Get().Update(); })) {}

OperationSystem::~OperationSystem() {
    // A routine keeps its operation alive.
    for (const auto& [priority, operation] : running_) operation->routine_ = {};
}

void OperationSystem::Update() {
    if (running_.empty()) return;

    // What is started meanwhile is stepped too, so a chain of local loads need not take a frame
    // each. Simulated time waits for the network, which makes such a run repeatable.
    const float deadline = Time::RealSinceStart() + static_cast<float>(maxTimeSliceMs) / 1000;
    for (const auto& [priority, operation] : running_) {
        if (operation->IsDone()) continue;
        operation->forced_ = Time::IsSimulated();
        operation->Step();
        // Tested after a step, so each update makes progress however short the slice. A slice of 0
        // sets no limit.
        if (maxTimeSliceMs > 0 && Time::RealSinceStart() >= deadline) break;
    }
    // Left until after the loop so as not to disturb it; this also removes operations that were
    // finished elsewhere.
    std::erase_if(running_, [](const auto& each) { return each.second->IsDone(); });
}

}  // namespace engine

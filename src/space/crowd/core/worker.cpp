/*
 * Runs tasks on one thread that sleeps between them, with two events passing control back and
 * forth. The caller sets the range, then calls Execute, WaitOne and TakeFailure in that order. The
 * go event carries the task and range to the thread, and the done event carries any failure back.
 */
#include "space/crowd/core/worker.h"

#include <pthread.h>

#include <string>

#include "base/error.h"
#include "space/crowd/core/simulator.h"

namespace diorama::crowd {

void ManualResetEvent::Set() {
    {
        const std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    const std::lock_guard lock(mutex_);
    set_ = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
}

Worker::Worker(Simulator& simulator) : simulator_(simulator), thread_([this] { Run(); }) {}

Worker::~Worker() {
    Terminate();
    if (thread_.joinable()) thread_.join();
}

void Worker::Execute(int task) {
    task_ = task;
    // Done is cleared before go is set. In the other order a quick task could signal done first,
    // this reset would wipe that out, and WaitOne would block for good.
    wFlag_.Reset();
    rFlag_.Set();
}

void Worker::WaitOne() {
    if (!terminate_) wFlag_.Wait();
}

void Worker::Terminate() {
    if (terminate_) return;
    WaitOne();
    // Must be true before Execute sets the go event, or the thread could wake, miss it and run -1
    // as a task.
    terminate_ = true;
    Execute(-1);
}

std::exception_ptr Worker::TakeFailure() {
    // A task that succeeds does not clear an earlier failure, so take it after each WaitOne.
    return std::exchange(failure_, nullptr);
}

void Worker::Run() {
    // A thread's name holds at most 15 bytes.
    std::string name = "avoidance worker";
    // The text has 16 characters, so the last one is dropped.
    name.resize(15);
    pthread_setname_np(pthread_self(), name.c_str());
    for (;;) {
        rFlag_.Wait();
        rFlag_.Reset();
        if (terminate_) break;
        try {
            RunTask(task_);
        } catch (...) {
            failure_ = std::current_exception();
        }
        wFlag_.Set();
    }
}

void Worker::RunTask(int task) {
    auto agents = simulator_.GetAgents();
    switch (task) {
        case kCalculate:
            for (int i = start; i < end; ++i) {
                agents[i]->CalculateNeighbours();
                agents[i]->CalculateVelocity(context_);
            }
            return;
        case kBufferSwitch:
            for (int i = start; i < end; ++i) agents[i]->BufferSwitch();
            return;
        case kBuildQuadtree: simulator_.BuildQuadtree(); return;
        default: throw Error("unknown worker task {}", task);
    }
}

}  // namespace diorama::crowd

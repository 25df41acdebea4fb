#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "space/crowd/core/agent.h"

namespace diorama::crowd {

class Simulator;

/// An event that stays set until it is reset, and wakes every waiter when set.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool set) : set_(set) {}
    void Set();
    void Reset();
    void Wait();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

/// A thread that runs one task of a step over its range of agents whenever it is told to. It owns
/// its VO buffer. A task's failure stays in the thread: it is kept for the calling thread to log,
/// and the worker still signals that it is done.
class Worker {
public:
    enum Task { kCalculate = 0, kBufferSwitch = 1, kBuildQuadtree = 2 };

    explicit Worker(Simulator& simulator);
    /// Terminates the thread, after its task, and joins it.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Starts `task` on the thread.
    void Execute(int task);
    /// Waits until the task is done, unless the worker has been told to end.
    void WaitOne();
    /// Ends the thread once its task is done.
    void Terminate();

    /// What the last task threw, taken once.
    std::exception_ptr TakeFailure();

    // The half-open range of agent indices it handles; set while it is idle.
    int start = 0;
    int end = 0;

private:
    void Run();
    void RunTask(int task);

    Simulator& simulator_;
    ManualResetEvent rFlag_{false};  // Go: set by Execute.
    ManualResetEvent wFlag_{true};   // Done: set by the thread after each task.
    int task_ = 0;                   // Handed over by the go event, which orders it.
    std::atomic<bool> terminate_ = false;
    std::exception_ptr failure_;  // Handed back by the done event.
    WorkerContext context_;
    std::thread thread_;
};

}  // namespace diorama::crowd

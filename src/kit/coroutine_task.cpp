/*
 * Steps a wrapped routine from a routine of its own, checking the pause and stop flags between
 * steps.
 */
#include "kit/coroutine_task.h"

namespace diorama {

CoroutineTask::CoroutineTask(Routine coroutine, bool autoStart) : coroutine_(std::move(coroutine)) {
    if (autoStart) Start();
}

void CoroutineTask::Start() {
    running_ = true;
    CoroutineMgr::Instance()->StartRoutine(Run());
}

void CoroutineTask::Stop() {
    stopped_ = true;
    running_ = false;
}

Routine CoroutineTask::Run() {
    // Even with autoStart, this leaves the creator time to subscribe to Finished before anything
    // runs.
    co_yield WaitForNextFrame{};
    while (running_) {
        if (paused_) {
            co_yield WaitForNextFrame{};
        } else if (coroutine_.Step()) {
            co_yield coroutine_.Current();
        } else {
            running_ = false;
        }
    }
    Finished(stopped_, this);
}

}  // namespace diorama

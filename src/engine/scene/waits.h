#pragma once

#include <chrono>
#include <functional>
#include <future>

#include "base/task.h"
#include "engine/scene/frame.h"

// What a task can await on the frame loop. Each wait resumes in Phase::Waits unless it says
// otherwise, and throws OperationCanceled as soon as its token is cancelled.

namespace engine {

/// Asks `condition` at once and then in `phase` of every frame; throws what it throws.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {},
                 Phase phase = Phase::Waits);

/// As above, for at most `seconds` of scaled time. Tells whether the condition was met.
Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds,
                              CancellationToken token = {});

Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrames(int count, CancellationToken token = {});

/// The next time that `phase` comes, in this frame or the next.
Task<> NextPhase(Phase phase, CancellationToken token = {});

/// On the scaled clock and on the real one. Even 0 seconds last until the next frame.
Task<> Delay(float seconds, CancellationToken token = {});
Task<> DelayReal(float seconds, CancellationToken token = {});

/// Runs `work` on a thread of its own and resumes with its result in a later frame: in the very
/// next, when time is simulated. `work` must own what it uses, and touch no Object and no Global.
template <class Work>
Task<std::invoke_result_t<Work>> RunInBackground(Work work) {
    auto result = std::async(std::launch::async, std::move(work));
    co_await NextFrame();
    co_await WaitUntil([&result] {
        return Time::IsSimulated() ||
               result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    co_return result.get();
}

}  // namespace engine

/*
 * Keeps the conditions of waiting tasks in one list per phase and asks them when that phase comes.
 * WaitUntil tries its condition at once and joins a list only if it is not met; the delays are
 * conditions handed to WaitUntil, while NextPhase joins a list directly. Waits that are done or
 * cancelled leave at the end of a poll.
 */
#include "engine/scene/waits.h"

#include "base/global.h"
#include "base/snapshot.h"

namespace engine {
namespace {

struct PendingWait final : Object {
    void Poll() {
        // An earlier wait in the same poll may have led to this one's cancellation, and its
        // condition may refer to locals of a coroutine that has since ended.
        if (source.IsDone()) return;
        try {
            if (!condition()) return;
        } catch (...) {
            source.SetError(std::current_exception());
        }
        source.SetResult();
    }

    void Cancel() { source.SetCanceled(); }

    std::function<bool()> condition;
    TaskSource<> source;
    Connection cancellation;
};

class PendingWaits {
public:
    Task<> Add(Phase phase, std::function<bool()> condition, const CancellationToken& token) {
        const auto wait = New<PendingWait>();
        wait->condition = std::move(condition);
        wait->cancellation = token.Register({wait, &PendingWait::Cancel});

        const auto [entry, first] = byPhase_.try_emplace(phase);
        auto& waits = entry->second.waits;
        // Map entries keep their address and none is erased, so the captured reference stays valid
        // while the map lives.
        if (first) entry->second.polling = OnPhase(phase).Connect([&waits] { Poll(waits); });
        waits.push_back(wait);
        return wait->source.GetTask();
    }

private:
    struct OfPhase {
        std::vector<Ref<PendingWait>> waits;
        Connection polling;
    };

    static void Poll(std::vector<Ref<PendingWait>>& waits) {
        // A condition or a resumed task may add to `waits`, so the walk goes over a snapshot; new
        // waits are first asked at the next poll.
        const Snapshot polled(waits);
        for (const auto& wait : polled) wait->Poll();
        std::erase_if(waits, [](const auto& wait) { return wait->source.IsDone(); });
    }

    std::map<Phase, OfPhase> byPhase_;
};

Task<> DelayOn(float (*clock)(), float seconds, CancellationToken token) {
    const float due = clock() + seconds;
    const int frame = Time::FrameCount();
    // For 0 seconds the clock test alone would pass when WaitUntil first asks.
    return WaitUntil([=] { return Time::FrameCount() > frame && clock() >= due; },
                     std::move(token));
}

}  // namespace

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token, Phase phase) {
    token.ThrowIfCancellationRequested();
    if (condition()) co_return;
    co_await Global<PendingWaits>::Get().Add(phase, std::move(condition), token);
}

Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds,
                              CancellationToken token) {
    const float due = Time::Now() + seconds;
    bool met = false;
    // The condition is asked before the clock, so one that is met in the very poll that times out
    // still counts.
    co_await WaitUntil([&] { return (met = condition()) || Time::Now() >= due; }, token);
    co_return met;
}

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Task<> DelayFrames(int count, CancellationToken token) {
    const int start = Time::FrameCount();
    return WaitUntil([=] { return Time::FrameCount() - start >= count; }, std::move(token));
}

Task<> NextPhase(Phase phase, CancellationToken token) {
    // WaitUntil would find this condition met at once and not wait at all.
    return Global<PendingWaits>::Get().Add(phase, [] { return true; }, token);
}

Task<> Delay(float seconds, CancellationToken token) {
    return DelayOn(Time::Now, seconds, std::move(token));
}

Task<> DelayReal(float seconds, CancellationToken token) {
    return DelayOn(Time::RealSinceStart, seconds, std::move(token));
}

}  // namespace engine

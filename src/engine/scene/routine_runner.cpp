/*
 * Steps routines across frames. Starting a handle steps its routine until it meets a wait that is
 * not over, and a run that is still going then joins one global list. The two resume functions
 * walk that list, after the updates and at the end of the frame. A run steps the topmost routine
 * of its stack, and what that one yields decides when the next step comes.
 */
#include "engine/scene/routine_runner.h"

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"

namespace engine {
namespace detail {

class RoutineRun final : public Object {
public:
    explicit RoutineRun(Routine routine) : stack_{std::move(routine)} {}

    bool IsRunning() const { return !stack_.empty(); }
    bool AwaitsEndOfFrame() const { return std::holds_alternative<WaitForEndOfFrame>(wait_); }

    void Stop() {
        wait_ = WaitForNextFrame();
        // The stack is already empty when the old routines are destroyed, so code that their
        // destruction runs sees a stopped run.
        std::exchange(stack_, {});
        completion_.reset();
    }

    Task<> Completion() {
        if (!IsRunning()) return {};
        if (!completion_) completion_.emplace();
        return completion_->GetTask();
    }

    /// Goes on for as long as the routine's waits are met, then notes the one that is not.
    void Advance() {
        std::exception_ptr error;
        try {
            while (IsRunning() && WaitIsOver()) Step();
        } catch (...) {
            error = std::current_exception();
        }
        if (IsRunning() && !error) return;

        // Taken out before Stop, which resets it. If the routine stopped itself it is already
        // gone, and nothing completes.
        const auto completion = std::exchange(completion_, std::nullopt);
        Stop();
        if (completion) {
            error ? completion->SetError(error) : completion->SetResult();
        } else if (error) {
            Log::Exception(error);
        }
    }

    void EndOfFrameReached() {
        if (!AwaitsEndOfFrame()) return;
        ready_ = true;
        Advance();
    }

private:
    bool WaitIsOver() {
        if (std::exchange(ready_, false)) return true;
        if (const auto* polled = std::get_if<Ref<PolledWait>>(&wait_); polled && *polled) {
            // The extra Ref keeps the wait alive if KeepWaiting stops this run and so overwrites
            // `wait_`; IsRunning then prevents a step on an empty stack.
            return !Ref(*polled)->KeepWaiting() && IsRunning();
        }
        // Even a wait of 0 seconds lasts into another frame: yielded in frame 7, it is compared
        // with the clock in frame 8 at the earliest.
        if (AwaitsEndOfFrame() || Time::FrameCount() == yieldFrame_) return false;
        if (std::holds_alternative<WaitForGameSeconds>(wait_)) return Time::Now() >= due_;
        if (std::holds_alternative<WaitForRealSeconds>(wait_)) {
            return Time::RealSinceStart() >= due_;
        }
        return true;
    }

    void Step() {
        // A copy, since a step that stops the run empties the stack.
        const Routine routine = stack_.back();
        const bool yielded = routine.Step();
        if (!IsRunning()) return;

        wait_ = routine.Current();
        yieldFrame_ = Time::FrameCount();
        if (!yielded) {
            stack_.pop_back();
            ready_ = true;
        } else if (const auto* nested = std::get_if<Routine>(&wait_); nested && *nested) {
            stack_.push_back(*nested);
            ready_ = true;
        } else if (const auto* game = std::get_if<WaitForGameSeconds>(&wait_)) {
            due_ = Time::Now() + game->seconds;
        } else if (const auto* real = std::get_if<WaitForRealSeconds>(&wait_)) {
            due_ = Time::RealSinceStart() + real->seconds;
        }
    }

    std::vector<Routine> stack_;  // The routine, and above it the ones it waits for.
    Yielded wait_;
    bool ready_ = true;
    int yieldFrame_ = 0;
    float due_ = 0;
    std::optional<TaskSource<>> completion_;
};

}  // namespace detail

namespace {

struct Runs {
    ~Runs() {
        for (const auto& run : all) run->Stop();
    }

    std::vector<Ref<detail::RoutineRun>> all;
};

}  // namespace

RoutineHandle::RoutineHandle(Routine routine) : run_(New<detail::RoutineRun>(std::move(routine))) {}

void RoutineHandle::Start() const {
    // Keeps the run alive should its first step destroy this handle.
    const auto run = run_;
    run->Advance();
    if (run->IsRunning()) Global<Runs>::Get().all.push_back(run);
}

void RoutineHandle::Stop() const {
    if (const auto run = run_) run->Stop();
}

bool RoutineHandle::IsRunning() const {
    return run_ && run_->IsRunning();
}

Task<> RoutineHandle::Completion() const {
    return run_ ? run_->Completion() : Task<>();
}

Task<> RunRoutine(Routine routine) {
    const RoutineHandle handle(std::move(routine));
    // Asked for before the start, because a routine that ends in its first step would leave only
    // an empty task, and its exception would go to the log.
    const Task<> completion = handle.Completion();
    handle.Start();
    return completion;
}

void detail::ResumeRoutinesAfterUpdate() {
    auto& runs = Global<Runs>::Get().all;
    // A step may start other routines, which appends to the list.
    for (const auto& run : Snapshot(runs)) run->Advance();
    std::erase_if(runs, [](const auto& run) { return !run->IsRunning(); });
}

void detail::ResumeRoutinesAtEndOfFrame() {
    for (const auto& run : Snapshot(Global<Runs>::Get().all)) run->EndOfFrameReached();
}

}  // namespace engine

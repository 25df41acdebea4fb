/*
 * Composes per-frame steps from closures. A chain holds a factory, which makes a run, and a run is
 * called once a frame until it answers true. Progress such as an index or a start time lives in
 * the run, so one chain can serve many starts.
 */
#include "entity/action_chain.h"

#include "base/math.h"
#include "engine/platform/clock.h"
#include "entity/cso.h"

namespace diorama {

ActionChain ActionChain::Custom(Step step) {
    return ActionChain([step] {
        return [step, began = engine::Time::Now()] {
            return step.Orphaned() || step(engine::Time::Now() - began);
        };
    });
}

ActionChain ActionChain::Callback(Action<> callback) {
    return Custom([callback](float) {
        callback();
        return true;
    });
}

ActionChain ActionChain::Delay(float seconds) {
    return Custom([seconds](float elapsed) { return elapsed >= seconds; });
}

ActionChain ActionChain::DelayFrame(int frames) {
    // The count is tested before it drops: 2 gives false, false, true and so ends in the third
    // call; 0 or less ends in the first.
    return ActionChain([frames] { return [left = frames]() mutable { return left-- <= 0; }; });
}

ActionChain ActionChain::Lerp(float from, float to, float seconds, Action<float> onLerp) {
    return Custom([=](float elapsed) {
        const bool over = elapsed >= seconds;
        onLerp(over ? to : base::Lerp(from, to, elapsed / seconds));
        return over;
    });
}

ActionChain ActionChain::Sequence(std::vector<ActionChain> chains) {
    return ActionChain([chains = std::move(chains)] {
        return [chains, index = std::size_t(), run = Run()]() mutable {
            // The next chain begins in the call that ends the one before, so its clock starts
            // there: if Delay(1) ends at 1.02, a second one ends at 2.02 or later.
            for (; index < chains.size(); ++index, run = nullptr) {
                if (!run) run = chains[index].begin_();
                if (!run()) return false;
            }
            return true;
        };
    });
}

ActionChain ActionChain::Parallel(std::vector<ActionChain> chains) {
    return ActionChain([chains = std::move(chains)] {
        std::vector<Run> runs;
        for (const ActionChain& chain : chains) runs.push_back(chain.begin_());
        return [runs = std::move(runs)]() mutable {
            std::erase_if(runs, [](const Run& run) { return run(); });
            return runs.empty();
        };
    });
}

ActionChain ActionChain::Repeat(int count) const {
    return ActionChain([begin = begin_, count] {
        return [begin, left = count, run = begin()]() mutable {
            if (left == 0) return true;
            if (!run()) return false;
            // The new round is first called in the next frame. Count 2 drops to 1, then to 0,
            // which ends it; a negative count fails `left > 0` for ever.
            run = begin();
            return left > 0 && --left == 0;
        };
    });
}

Connection ActionChain::Start() const {
    struct Runner final : Object {
        void Update() {
            // Emptied meanwhile, so that a step that throws ends the run.
            Run running = std::exchange(run, nullptr);
            if (!running || running()) return Stop();
            run = std::move(running);
        }

        void Stop() {
            CSO::UnRegisterUpdate({this, &Runner::Update});
            Expire();
        }

        Run run;
    };

    const auto runner = New<Runner>();
    // The run begins here, so its seconds count from this call, not from the first update.
    runner->run = begin_();
    CSO::RegisterUpdate({runner, &Runner::Update});
    return Connection([runner] { runner->Stop(); });
}

}  // namespace diorama

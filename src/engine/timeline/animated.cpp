/*
 * Keeps the enabled components in one list per stage and, in the animation phase, animates the
 * drive list and then the blend list.
 */
#include "engine/timeline/animated.h"

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/scene/frame.h"

namespace engine {

class AnimationClock {
public:
    std::vector<Animated*>& ListOf(const Animated& each) {
        return stages_[static_cast<int>(each.stage_)];
    }

private:
    void Tick() const {
        for (const auto& stage : stages_) {
            for (const Ref<Animated>& each : Snapshot<Ref<Animated>>(stage)) {
                // One animated earlier in the walk may have switched this one off since the
                // snapshot was taken.
                if (each->IsActiveAndEnabled()) Guarded([&] { each->Animate(Time::Delta()); });
            }
        }
    }

    std::array<std::vector<Animated*>, 2> stages_;
    Connection eachFrame_ = OnPhase(Phase::Animation).Connect([this] { Tick(); });
};

void Animated::OnEnable() {
    Global<AnimationClock>::Get().ListOf(*this).push_back(this);
    Activated();
}

void Animated::OnDisable() {
    // Peek may give null, and then there is no list to leave.
    if (auto* clock = Global<AnimationClock>::Peek()) std::erase(clock->ListOf(*this), this);
    Deactivated();
}

}  // namespace engine

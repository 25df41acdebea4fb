#pragma once

#include "engine/render/particle_system.h"
#include "engine/timeline/timeline.h"

namespace engine {

/// Runs its track's particles by the timeline's time instead of their own.
class ParticleClip final : public TimelineClip {
public:
    void ProcessFrame(const ClipContext& context) override;
    void OnPause(const ClipContext& context) override;
    bool ForgetPlay() override {
        simulated_.reset();
        return true;
    }

private:
    std::optional<float> simulated_;
};

class ParticleTrack final : public TrackOf<ParticleClip, ParticleSystem> {};

}  // namespace engine

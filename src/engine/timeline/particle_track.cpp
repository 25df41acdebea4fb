#include "engine/timeline/particle_track.h"

#include "engine/timeline/director.h"

namespace engine {

REGISTER_TYPE(ParticleTrack);

void ParticleClip::ProcessFrame(const ClipContext& context) {
    const auto particles = context.bound.As<ParticleSystem>();
    if (!particles) return;
    const bool restart = !simulated_ || context.time < *simulated_;
    particles->Simulate(restart ? context.time : context.time - *simulated_, restart);
    simulated_ = context.time;
}

void ParticleClip::OnPause(const ClipContext& context) {
    // A director that is only paused keeps its particles hanging in the air.
    if (context.director.IsStarted() && context.director.State() == PlayState::Paused) return;
    simulated_.reset();
    if (const auto particles = context.bound.As<ParticleSystem>()) particles->Clear();
}

}  // namespace engine

#include "engine/timeline/stock_tracks.h"

#include "engine/render/material.h"
#include "engine/timeline/director.h"

namespace engine {

REGISTER_TYPE(ActivationTrack);
REGISTER_TYPE(AnimationTrack);
REGISTER_TYPE(MaterialFloatTrack);
REGISTER_TYPE(ParticleTrack);

void AnimationTrackClip::ProcessFrame(const ClipContext& context) {
    const auto mixer = context.bound.As<AnimationMixer>();
    if (!mixer || !clip) return;
    const Ref<AnimationState> state = mixer->Layer(0)->Play(clip);
    state->speed = 0;
    state->SetTime(context.time);
    if (context.immediate) mixer->Evaluate();
}

void ActivationTrack::Mix(const Ref<Object>& bound, bool insideClip) const {
    if (const auto node = bound.As<Node>()) node->SetActive(insideClip);
}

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

void MaterialFloatClip::ProcessFrame(const ClipContext& context) {
    const auto renderer = context.bound.As<Renderer>();
    if (!renderer) return;
    for (const Ref<Material>& material : renderer->Materials()) {
        material->SetFloat(id_, curve.Evaluate(context.time));
    }
}

}  // namespace engine

/*
 * Applies what a timeline evaluates to the bound object: clips pose a mixer or set a material
 * number at `context.time`, and a binding of another kind is passed over silently.
 */
#include "engine/timeline/stock_tracks.h"

#include "engine/render/material.h"

namespace engine {

REGISTER_TYPE(ActivationTrack);
REGISTER_TYPE(AnimationTrack);
REGISTER_TYPE(MaterialFloatTrack);

void AnimationTrackClip::ProcessFrame(const ClipContext& context) {
    const auto mixer = context.bound.As<AnimationMixer>();
    if (!mixer || !clip) return;
    const Ref<AnimationLayer> layer = mixer->Layer(0);
    layer->SetWeight(1);
    const Ref<AnimationState> state = layer->Play(clip);
    // The timeline supplies the time at each evaluation, so the state must not run on by itself.
    state->speed = 0;
    state->SetTime(context.time);
    if (context.immediate) mixer->Evaluate();
}

void ActivationTrack::Mix(const Ref<Object>& bound, bool insideClip) const {
    if (const auto node = bound.As<Node>()) node->SetActive(insideClip);
}

void MaterialFloatClip::ProcessFrame(const ClipContext& context) {
    const auto renderer = context.bound.As<Renderer>();
    if (!renderer) return;
    for (const Ref<Material>& material : renderer->Materials()) {
        material->SetFloat(id_, curve.Evaluate(context.time));
    }
}

}  // namespace engine

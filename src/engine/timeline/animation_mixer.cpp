/*
 * Advances every layer by time scaled with speed, then hands them all, lowest index first, to one
 * shared Pose, which does the writing to the node tree.
 */
#include "engine/timeline/animation_mixer.h"

namespace engine {

REGISTER_TYPE(AnimationMixer);

const Ref<AnimationLayer>& AnimationMixer::Layer(int index) {
    constexpr int kMostLayers = 64;
    // Layer(2) on an empty mixer adds three layers; a negative index, or one from 64 up, adds none
    // and leaves the error to At.
    while (LayerCount() <= index && index < kMostLayers) {
        layers_.push_back(New<AnimationLayer>());
        if (LayerCount() == 1) layers_.back()->SetWeight(1);
    }
    return At(layers_, index);
}

void AnimationMixer::Stop() {
    for (const Ref<AnimationLayer>& layer : layers_) layer->Stop();
}

void AnimationMixer::Evaluate() {
    pose_.Apply(*GetNode(), layers_);
}

void AnimationMixer::Rebind() {
    for (const Ref<AnimationLayer>& layer : layers_) Pose::Unbind(*layer);
    pose_.ReleaseEnded();
}

void AnimationMixer::Animate(float seconds) {
    for (const Ref<AnimationLayer>& layer : layers_) layer->Advance(seconds * speed);
    Evaluate();
}

}  // namespace engine

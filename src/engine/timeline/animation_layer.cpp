/*
 * Moves the weights and times of a layer's states on, and decides which states the layer keeps.
 * Play fades one state in and the rest out; Advance then carries the fades and drops states that
 * have no weight left, keeping some as spares for GetOrCreateState to reuse. A state is unbound
 * whenever its channels may have been bound for another mask, layer or clip.
 */
#include "engine/timeline/animation_layer.h"

#include <algorithm>

namespace engine {

void Fadable::FadeTo(float weight, float seconds) {
    weight = Clamp01(weight);
    if (seconds <= 0) weight_ = weight;
    const float rate = seconds > 0 ? std::abs(weight - weight_) / seconds : 0;
    // Halfway through a fade from 0 to 1 in 0.5 seconds, the same call gives a rate of 0.5 / 0.5 =
    // 1; the first rate of 2 is kept, so that repeated calls do not slow the fade.
    rate_ = std::exchange(target_, weight) == weight ? std::max(rate_, rate) : rate;
}

void Fadable::AdvanceFade(float seconds) {
    const float step = rate_ * seconds;
    const bool arrives = std::abs(target_ - weight_) <= step + 1e-6f;
    weight_ = arrives ? target_ : weight_ + std::copysign(step, target_ - weight_);
}

void AnimationState::Advance(float seconds) {
    if (!std::exchange(timeWasSet_, false)) time_ += seconds * speed;
    // Negative seconds run the time backwards, but a fade still moves towards its target.
    AdvanceFade(std::abs(seconds));
}

float AnimationState::ClipTime() const {
    // In a looping clip of 2 seconds, 2.5 becomes 0.5, but exactly 2 stays and shows the last key
    // rather than the first.
    return clip_->IsLooping() && time_ != clip_->Length() ? Repeat(time_, clip_->Length()) : time_;
}

// A field added to the state needs its reset here, or a reused spare would carry over the last
// clip's value.
void AnimationState::Renew(Ref<AnimationClip> clip) {
    clip_ = std::move(clip);
    ResetFade();
    time_ = 0;
    timeWasSet_ = false;
    Unbind();
    speed = 1;
}

void AnimationState::Unbind() {
    channels_.clear();
    boundFor_ = nullptr;
}

Ref<AnimationState> AnimationLayer::GetOrCreateState(const Ref<AnimationClip>& clip) {
    if (!clip) throw NullReferenceError("a state needs a clip");
    const auto found = std::ranges::find(states_, clip, &AnimationState::Clip);
    if (found != states_.end()) return *found;
    if (spares_.empty()) return states_.emplace_back(New<AnimationState>(clip));
    Ref<AnimationState>& state = states_.emplace_back(std::move(spares_.back()));
    spares_.pop_back();
    state->Renew(clip);
    return state;
}

void AnimationLayer::Play(const Ref<AnimationState>& state, float fadeSeconds) {
    // Tracks ask for their state every frame; one that already plays alone, fully in, stays so.
    const bool alone = states_.size() == 1 && states_.front() == state;
    if (alone && playing_ && current_ == state && state->Weight() == 1 &&
        state->TargetWeight() == 1) {
        return;
    }

    if (!alone && std::ranges::find(states_, state) == states_.end()) {
        // SetMask unbinds only the states in the list, so one that was held elsewhere meanwhile
        // may still be bound for an old mask.
        state->Unbind();
        states_.push_back(state);
    }
    for (const auto& each : states_) each->FadeTo(each == state ? 1 : 0, fadeSeconds);
    current_ = state;
    playing_ = true;
}

Ref<AnimationState> AnimationLayer::Play(const Ref<AnimationClip>& clip, float fadeSeconds) {
    Play(GetOrCreateState(clip), fadeSeconds);
    return current_;
}

void AnimationLayer::Stop() {
    // The states stay listed until the next Advance, which drops them and, as `playing_` is false,
    // makes no spares of them.
    for (const auto& state : states_) {
        state->SetWeight(0);
        state->SetTime(0);
    }
    current_ = nullptr;
    playing_ = false;
    spares_.clear();
}

void AnimationLayer::SetMask(Ref<BodyMask> mask) {
    mask_ = std::move(mask);
    covered_.clear();
    for (const Ref<AnimationState>& state : states_) state->Unbind();
}

void AnimationLayer::Advance(float seconds) {
    AdvanceFade(std::abs(seconds));
    bool letGo = false;  // Most frames keep every state, and need no second walk.
    for (const auto& state : states_) {
        state->Advance(seconds);
        letGo |= !state->IsPlaying() && state != current_;
    }
    if (!letGo) return;
    std::erase_if(states_, [&](const Ref<AnimationState>& state) {
        if (state->IsPlaying() || state == current_) return false;
        // A count of 1 means that only this list holds the state; for any other holder its clip
        // must not change.
        if (playing_ && state->ReferenceCount() == 1) {
            if (spares_.size() == kSpareStates) spares_.erase(spares_.begin());
            state->clip_ = nullptr;  // So that the clip can go.
            spares_.push_back(state);
        }
        return true;
    });
}

}  // namespace engine

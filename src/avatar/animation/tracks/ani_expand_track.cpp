#include "avatar/animation/tracks/ani_expand_track.h"

#include "engine/timeline/director.h"

namespace diorama {
namespace {

constexpr float kCrossFadeSeconds = 0.15f;

}  // namespace

REGISTER_TYPE(AniExpandTrack);

bool AniExpandBehaviour::ForgetPlay() {
    mixer_ = nullptr;
    params_ = nullptr;
    layerIndex_ = 0;
    record_ = nullptr;
    recordAt_.reset();
    state_ = nullptr;
    return true;
}

void AniExpandBehaviour::ProcessFrame(const engine::ClipContext& context) {
    if (!aniClip || !Bind(context)) return;
    engine::AnimationMixer& mixer = *mixer_.get();
    const TimelineRecordData* record = Record(context);
    const bool mirrored = record ? record->mirror : mirror;
    const auto& clip = mirrored && mirrorClip ? mirrorClip : aniClip;

    const int index = static_cast<int>(record ? record->layer : layer);
    // The mixer holds its layers for its life, and adds none in this call.
    engine::AnimationLayer& target = *mixer.Layer(index);
    if (target.Weight() == 0) target.Stop();  // What has faded out must not come back with it.
    if (!state_ || state_->Clip() != clip || layerIndex_ != index) {
        state_ = target.GetOrCreateState(clip);
        layerIndex_ = index;
    }
    if (!mixer.Enabled()) mixer.SetEnabled(true);
    state_->SetTime(TimeIn(*clip, context.time));
    state_->speed = context.director.State() == engine::PlayState::Playing ? 1 : 0;

    // A held mixer would never finish a fade, and an empty base layer has nothing to fade from.
    if (mixer.speed <= kHeldMixerSpeed || (index == 0 && !target.CurrentState())) {
        target.Play(state_);
        target.SetWeight(1);
    } else if (!record || record->crossFade) {
        target.Play(state_, kCrossFadeSeconds);
        target.SetWeight(1);
    } else {
        target.FadeTo(1, engine::AnimationMixer::kDefaultFadeSeconds);
        target.Play(state_);
    }
    if (context.immediate) mixer.Evaluate();
}

void AniExpandBehaviour::EndClip(const engine::ClipContext& context) {
    const TimelineRecordData* record = Record(context);
    if (!(record ? record->endFade : endFade) || !mixer_ || layerIndex_ == 0) return;
    const Ref<engine::AnimationLayer> target = mixer_->Layer(layerIndex_);
    if (target->CurrentState()) target->FadeTo(0, endFadeDuration);
}

bool AniExpandBehaviour::Bind(const engine::ClipContext& context) {
    if (mixer_) return true;
    const auto bound = context.bound.As<engine::AnimationMixer>();
    if (!bound) return false;
    mixer_ = bound;
    params_ = bound->GetComponent<AniPlayParams>();
    recordAt_.reset();
    state_ = nullptr;
    return true;
}

const TimelineRecordData* AniExpandBehaviour::Record(const engine::ClipContext& context) {
    AniPlayParams* const params = params_ ? params_.get() : nullptr;
    if (!params) return nullptr;
    if (recordAt_ != params->Changes()) {
        record_ = params->GetRecord({context.director, context.track});
        recordAt_ = params->Changes();
    }
    return record_;
}

float AniExpandBehaviour::TimeIn(const engine::AnimationClip& clip, float time) const {
    constexpr float kTolerance = 1e-4f;
    const float length = clip.Length();
    if (length <= 0) return 0;

    // Held at its very end, it shows the last pose rather than the first of a round that never
    // comes.
    const float into = std::fmod(time, length);
    const bool atEnd = time >= clipIn + Duration() * speed - kTolerance;
    return atEnd && into < kTolerance ? length : into;
}

}  // namespace diorama

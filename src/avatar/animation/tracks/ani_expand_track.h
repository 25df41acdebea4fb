#pragma once

#include "avatar/animation/tracks/ani_play_params.h"
#include "engine/timeline/animation_mixer.h"

namespace diorama {

/// Plays a clip on one layer of its track's mixer, and repeats it if it is the longer of the two.
/// The play's record, if the mixer's node has one, overrides `layer`, `mirror` and `endFade`.
class AniExpandBehaviour final : public engine::TimelineClip {
public:
    void ProcessFrame(const engine::ClipContext& context) override;
    bool ForgetPlay() override;

    /// With `endFade`, fades out the layer in use, unless that is layer 0. Leaving the clip does
    /// not do this: the animation ends its own layer.
    void EndClip(const engine::ClipContext& context);

    Ref<engine::AnimationClip> aniClip;
    Ref<engine::AnimationClip> mirrorClip;  ///< If empty, a mirrored play uses `aniClip`.
    AniRoleLayer layer = AniRoleLayer::Default;
    bool endFade = false;
    bool mirror = false;
    float endFadeDuration = engine::AnimationMixer::kDefaultFadeSeconds;
    FIELDS(aniClip, mirrorClip, layer, endFade, mirror, endFadeDuration, (TimelineClip))

private:
    float NaturalDuration() const override { return aniClip ? aniClip->Length() : 0; }

    bool Bind(const engine::ClipContext& context);
    const TimelineRecordData* Record(const engine::ClipContext& context);
    float TimeIn(const engine::AnimationClip& clip, float time) const;

    Weak<engine::AnimationMixer> mixer_;
    Weak<AniPlayParams> params_;
    int layerIndex_ = 0;

    // The record that `params_` had for this clip's track when its count of changes was
    // `recordAt_`. A copy plays for one director and one track, so the key stays the same.
    const TimelineRecordData* record_ = nullptr;
    std::optional<std::uint32_t> recordAt_;

    // Kept here, since a layer drops a state that another timeline outweighs.
    Ref<engine::AnimationState> state_;
};

class AniExpandTrack final : public engine::TrackOf<AniExpandBehaviour, engine::AnimationMixer> {};

/// The speed of a mixer whose timeline is held still.
inline constexpr float kHeldMixerSpeed = 0.00001f;

}  // namespace diorama

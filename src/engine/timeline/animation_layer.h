#pragma once

#include <cstdint>
#include <vector>

#include "engine/timeline/animation_clip.h"
#include "engine/timeline/body_mask.h"

namespace engine {

class AnimationLayer;

/// A weight from 0 to 1 that can glide to another value.
class Fadable : public Object {
public:
    float Weight() const { return weight_; }
    float TargetWeight() const { return target_; }
    void SetWeight(float weight) { FadeTo(weight, 0); }

    /// Arrives within `seconds`. A fade to the same weight that would end sooner goes on as it is,
    /// so this may be called every frame.
    void FadeTo(float weight, float seconds);

protected:
    void AdvanceFade(float seconds);
    void ResetFade() { weight_ = target_ = rate_ = 0; }

private:
    float weight_ = 0;
    float target_ = 0;
    float rate_ = 0;  // Per second.
};

/// One clip on one layer. Its time runs while it has weight or is gaining some.
class AnimationState final : public Fadable {
public:
    explicit AnimationState(Ref<AnimationClip> clip) : clip_(std::move(clip)) {}

    const Ref<AnimationClip>& Clip() const { return clip_; }

    /// Seconds into the clip; it runs on past the end, where the clip loops or holds.
    float Time() const { return time_; }

    /// The next pose is of exactly this time, so a timeline can drive the state frame by frame.
    void SetTime(float time) {
        time_ = time;
        timeWasSet_ = true;
    }

    bool IsPlaying() const { return Weight() > 0 || TargetWeight() > 0; }

    float speed = 1;

private:
    friend class AnimationLayer;
    friend class Pose;

    void Advance(float seconds);
    float ClipTime() const;
    /// As new, for another clip.
    void Renew(Ref<AnimationClip> clip);

    /// One channel of the clip as the pose plays it.
    struct ChannelBinding {
        int target;          // Its place in the pose, or -1 where it has none or the mask hides it.
        std::uint32_t next;  // The key after the last time sampled.
    };

    /// Forgets the channels' places, to be found again on next use.
    void Unbind();

    Ref<AnimationClip> clip_;
    float time_ = 0;
    bool timeWasSet_ = false;
    // For each channel of the clip; bound on first use, for the mask of the layer `boundFor_`,
    // which is only compared, never dereferenced.
    std::vector<ChannelBinding> channels_;
    const AnimationLayer* boundFor_ = nullptr;
};

/// States that blend with each other, laid over the layers below as far as its weight and its mask
/// allow. A state that has lost all its weight is let go of, until it is played again.
class AnimationLayer final : public Fadable {
public:
    Ref<AnimationState> GetOrCreateState(const Ref<AnimationClip>& clip);

    /// The state that was played last, until the layer is stopped.
    const Ref<AnimationState>& CurrentState() const { return current_; }

    /// Fades the state in and all others out. It goes on from its own time, and the layer's weight
    /// is left alone.
    void Play(const Ref<AnimationState>& state, float fadeSeconds = 0);
    Ref<AnimationState> Play(const Ref<AnimationClip>& clip, float fadeSeconds = 0);

    /// Takes all its states to weight 0 and time 0, and lets go of the spares.
    void Stop();

    const Ref<BodyMask>& Mask() const { return mask_; }

    /// Set it again after changing its paths.
    void SetMask(Ref<BodyMask> mask);

private:
    friend class AnimationMixer;
    friend class Pose;

    void Advance(float seconds);

    /// How many of the states that it let go, and that nobody else held, a layer keeps without
    /// their clips for the next clips that it plays: the last let go is the first taken, and the
    /// oldest goes when they are full. A stopped layer keeps none until it plays again, so that a
    /// mixer that is put aside holds no more than its states.
    static constexpr std::size_t kSpareStates = 4;

    std::vector<Ref<AnimationState>> states_;
    std::vector<Ref<AnimationState>> spares_;
    bool playing_ = false;  // From a Play to a Stop.
    Ref<AnimationState> current_;
    Ref<BodyMask> mask_;
    std::vector<bool>
        covered_;  // By the mask, for each place in the pose that has been asked about.
};

}  // namespace engine

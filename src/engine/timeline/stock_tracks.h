#pragma once

#include "engine/render/renderer.h"
#include "engine/timeline/animation_mixer.h"
#include "engine/timeline/timeline.h"
#include "engine/tween/curve.h"

namespace engine {

/// Poses its track's mixer, on layer 0, at the timeline's time. The last pose stays.
class AnimationTrackClip final : public TimelineClip {
public:
    void ProcessFrame(const ClipContext& context) override;
    bool ForgetPlay() override { return true; }  // Its play is all in its mixer.

    Ref<AnimationClip> clip;
    FIELDS(clip, (TimelineClip))

private:
    float NaturalDuration() const override { return clip ? clip->Length() : 0; }
};

class AnimationTrack final : public TrackOf<AnimationTrackClip, AnimationMixer> {};

/// Its node is active inside its clips and inactive between them.
class ActivationTrack final : public TrackOf<TimelineClip> {
public:
    void Mix(const Ref<Object>& bound, bool insideClip) const override;
};

/// Sets a number of its track's renderer's own materials.
class MaterialFloatClip final : public TimelineClip {
public:
    void OnGraphStart(const ClipContext&) override { id_ = property; }
    bool ForgetPlay() override { return true; }  // Every start finds the property again.
    void ProcessFrame(const ClipContext& context) override;

    std::string property;
    Curve curve;
    FIELDS(property, curve, (TimelineClip))

private:
    float NaturalDuration() const override { return curve.Duration(); }

    PropertyId id_;
};

class MaterialFloatTrack final : public TrackOf<MaterialFloatClip, Renderer> {};

}  // namespace engine

#pragma once

#include "engine/timeline/timeline.h"

namespace diorama {

class IAudioSource;

BOOST_DEFINE_ENUM_CLASS(OrmelyAudioTimeLinePlayType, Once, FollowTimeline, Many)

/// Has the host play a sound, once, when the clip starts, and stop it when the clip ends.
class OrmelyAudioAsset final : public engine::TimelineClip {
public:
    void OnPlay(const engine::ClipContext& context) override;
    void OnPause(const engine::ClipContext& context) override;
    bool ForgetPlay() override {
        source_ = nullptr;
        return true;
    }

    std::string AudioClipPath;  ///< An address or a URL. If empty, nothing is played.

    // These describe the sound. Samples over frequency is the clip's natural duration.
    OrmelyAudioTimeLinePlayType type = OrmelyAudioTimeLinePlayType::Once;
    float AudioClipLength = 0;
    float AudioClipSamples = 0;
    float AudioClipFrequency = 0;

    FIELDS(AudioClipPath, type, AudioClipLength, AudioClipSamples, AudioClipFrequency,
           (TimelineClip))

private:
    float NaturalDuration() const override;

    Ref<IAudioSource> source_;
};

class OrmelyAudioTrack final : public engine::TrackOf<OrmelyAudioAsset> {};

/// A director whose node has one plays no sounds.
class OrmelyAudioMuteComponent final : public engine::Component {};

}  // namespace diorama

#pragma once

#include "base/event.h"
#include "engine/timeline/animation_mixer.h"

namespace engine {

/// A mixer that has its own clips and plays them by name.
class ClipPlayer final : public AnimationMixer {
public:
    /// A clip that starts by itself when the player is enabled.
    struct Opening {
        std::string clip;
        int layer = 0;
        float weight = 1;
        Ref<BodyMask> mask;
        FIELDS(clip, layer, weight, mask)
    };

    /// Empty if it has none of that name.
    Ref<AnimationClip> FindClip(std::string_view name) const;

    /// Plays the clip from its start, on layer 0. False if there is no such clip.
    bool Play(std::string_view name, float fadeSeconds = 0);

    /// Whether the clip that Play started has yet to end; a looping one never does.
    bool IsPlaying() const { return playing_ && playing_->IsPlaying(); }

    /// Raised with the clip's name when it ends. Its last pose is held.
    Event<const std::string&> finished;

    std::vector<Ref<AnimationClip>> clips;
    std::vector<Opening> play;
    FIELDS(clips, play, (AnimationMixer))

private:
    void Activated() override;
    void Animate(float seconds) override;

    Ref<AnimationState> playing_;
};

}  // namespace engine

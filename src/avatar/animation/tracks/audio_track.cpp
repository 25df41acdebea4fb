/*
 * Plays a timeline clip's sound through SoundFacade and holds its source until the pause stops it.
 * A mute component on the director keeps OnPlay from starting anything.
 */
#include "avatar/animation/tracks/audio_track.h"

#include "avatar/sound/sound_facade.h"
#include "engine/timeline/director.h"

namespace diorama {

REGISTER_TYPE(OrmelyAudioMuteComponent);
REGISTER_TYPE(OrmelyAudioTrack);

void OrmelyAudioAsset::OnPlay(const engine::ClipContext& context) {
    if (AudioClipPath.empty() || context.director.GetComponent<OrmelyAudioMuteComponent>()) return;
    source_ =
        SoundFacade::Instance()->Play(AudioClipPath, 0, /*loop=*/false, 0, /*autoFinish=*/true);
}

void OrmelyAudioAsset::OnPause(const engine::ClipContext&) {
    // The field is emptied before Stop runs, so a second pause finds nothing to stop.
    if (source_) std::exchange(source_, nullptr)->Stop();
}

float OrmelyAudioAsset::NaturalDuration() const {
    // For example, 88200 samples at 44100 give 2 seconds. Without a path or either number, the
    // clip counts as 1 second long.
    const bool measured = !AudioClipPath.empty() && AudioClipSamples > 0 && AudioClipFrequency > 0;
    return measured ? static_cast<float>(double{AudioClipSamples} / AudioClipFrequency) : 1;
}

}  // namespace diorama

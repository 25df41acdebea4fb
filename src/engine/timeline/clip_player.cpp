/*
 * Plays a mixer's clips by name and notices when the one on layer 0 ends. Play and Activated
 * remember its state in playing_, and Animate compares that state's time with the clip's length
 * after the mixer has advanced and posed the tree.
 */
#include "engine/timeline/clip_player.h"

namespace engine {

REGISTER_TYPE(ClipPlayer);

Ref<AnimationClip> ClipPlayer::FindClip(std::string_view name) const {
    for (const Ref<AnimationClip>& clip : clips) {
        if (clip && clip->Name() == name) return clip;
    }
    return nullptr;
}

bool ClipPlayer::Play(std::string_view name, float fadeSeconds) {
    const Ref<AnimationClip> clip = FindClip(name);
    if (!clip) return false;
    playing_ = Layer(0)->Play(clip, fadeSeconds);
    playing_->SetTime(0);
    return true;
}

void ClipPlayer::Activated() {
    for (const Opening& opening : play) {
        const Ref<AnimationClip> clip = FindClip(opening.clip);
        if (!clip) throw Error("\"{}\" has no clip \"{}\"", Name(), opening.clip);
        const Ref<AnimationLayer> layer = Layer(opening.layer);
        layer->SetMask(opening.mask);
        layer->SetWeight(opening.weight);
        layer->Play(clip)->SetTime(0);
        if (opening.layer == 0) playing_ = layer->CurrentState();
    }
}

void ClipPlayer::Animate(float seconds) {
    AnimationMixer::Animate(seconds);
    if (!IsPlaying()) return;
    const Ref<AnimationClip> clip = playing_->Clip();
    if (clip->IsLooping() || playing_->Time() < clip->Length()) return;
    // Cleared before the event is raised, so that a handler may call Play and its new state is not
    // wiped out afterwards.
    playing_ = nullptr;
    finished(clip->Name());
}

}  // namespace engine

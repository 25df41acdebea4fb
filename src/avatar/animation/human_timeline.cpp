/*
 * Points a director's tracks at an avatar, chosen by name and output type, and drives the
 * director's time and speed. BindTimeline leaves a record on each body part it binds, under a key
 * that UnBindTimeline uses to take it back. Play, Hold and Resume all end up in Run. Pause saves
 * the place in pausedAt_, which Run and Stop clear, so a saved place lasts only while the timeline
 * is held.
 */
#include "avatar/animation/human_timeline.h"

#include "avatar/animation/tracks/ani_expand_track.h"
#include "avatar/animation/tracks/audio_track.h"
#include "avatar/animation/tracks/event_tracks.h"
#include "avatar/model/actor_interfaces.h"
#include "base/log.h"

namespace diorama {

using engine::AnimationMixer;
using engine::Node;
using engine::Track;

// Only the body stream uses the given layer: for layer 2 the records say body 2, face 0 and
// transfer 0. Transfer has no fades. Without options nothing is mirrored.
TrackRecords TrackRecords::ForPlay(int layer, const Ref<OrmAnimPlayOptions>& options) {
    const auto record = [mirror = options && options->Mirror](int onLayer, bool fades) {
        const auto data = New<TimelineRecordData>();
        data->layer = static_cast<AniRoleLayer>(onLayer);
        data->mirror = mirror;
        data->endFade = data->crossFade = fades;
        return data;
    };
    return {.body = record(layer, true), .face = record(0, true), .transfer = record(0, false)};
}

// Binding

void HumanTimeline::BindTimeline(const IAvatarContentProvider& avatar, const TrackRecords& records,
                                 const Ref<TimelineEventParams>& timelineParam) {
    if (!director_) return;
    for (const Ref<Track>& track : director_->Outputs()) {
        // A matching name is not enough: a "body" track that does not drive a mixer is left as it
        // was.
        const bool toMixer = track->OutputType() == TypeOf<AnimationMixer>();
        if (track->name == BodyTrack && toMixer) {
            BindPart(track, avatar.GetBody(), records.body);
        } else if (track->name == FaceTrack && toMixer) {
            BindPart(track, avatar.GetHead(), records.face);
        } else if (track->name == TransferRoleTrack && track->OutputType() == TypeOf<Node>()) {
            BindPart(track, avatar.GetBody(), records.transfer);
        } else if (track->name == EventTrack || track->name == EventTrackName) {
            BindingEvent(track, timelineParam);
        }
    }
}

void HumanTimeline::BindPart(const Ref<Track>& track, const Ref<Node>& part,
                             const Ref<TimelineRecordData>& data) {
    // For a part that the avatar lacks, the track keeps its binding and no record is made.
    if (!part) return;
    director_->SetBinding(track, part);

    const TimelineAniPlayRecordKey key(*director_, *track);
    const auto params = part->GetOrAddComponent<AniPlayParams>();
    params->AddRecord(key, data);
    // Remembers the component itself, so that the record can be withdrawn without the avatar at
    // hand. The reference is weak, and a component that has been destroyed is skipped.
    aniPlayRecords_.emplace_back(key, params);
}

void HumanTimeline::BindingEvent(const Ref<Track>& track,
                                 const Ref<TimelineEventParams>& params) const {
    const Ref<Node> node = director_->GetNode();
    const auto own = node->GetOrAddComponent<TimelineEventParams>();
    if (params) RecordView(*own).CopyFrom(*params);
    director_->SetBinding(track, node);
}

void HumanTimeline::UnBindTimeline() {
    // Comes before the director is checked, because the records sit on the avatar's parts and
    // would outlast a destroyed director.
    ClearTimelineAniPlayRecord();
    if (!director_ || !director_->timeline) return;
    for (const Ref<Track>& track : director_->Outputs()) {
        const std::string& name = track->name;
        if (name == BodyTrack || name == FaceTrack || name == TransferRoleTrack) {
            director_->SetBinding(track, nullptr);
        }
    }
    SetActive(false);
}

void HumanTimeline::ClearTimelineAniPlayRecord() {
    for (const auto& [key, params] : aniPlayRecords_) {
        if (params) params->ClearRecord(key);
    }
    aniPlayRecords_.clear();
}

void HumanTimeline::RefreshAvatarMask(const IAvatarContentProvider& avatar, int layer,
                                      const Ref<engine::BodyMask>& avatarMask) {
    if (const Ref<Node> body = avatar.GetBody()) {
        body->GetOrAddComponent<AnimationMixer>()->Layer(layer)->SetMask(avatarMask);
    }
}

// Playing

void HumanTimeline::Play(const Ref<OrmAnimPlayOptions>& playOptions, bool isLoop) {
    if (!director_) return;
    try {
        if (playOptions) return Start(*playOptions, isLoop);
        Run(0, 1);
        director_->Evaluate();
    } catch (const std::exception& error) {
        Log::Error("Human Timeline Play Is Error: {}", error.what());
        throw;
    }
}

void HumanTimeline::Start(const OrmAnimPlayOptions& options, bool isLoop) {
    if (options.muted) director_->GetNode()->GetOrAddComponent<OrmelyAudioMuteComponent>();
    director_->wrapMode = isLoop ? engine::EndMode::Loop : engine::EndMode::Hold;

    const double duration = director_->Duration();
    // A pose frame takes precedence over pauseTime. In a timeline of 2 seconds at 30 frames per
    // second, frame 15 of 60 gives a share of 0.25 and holds at 0.5 seconds; frame 90 is clamped
    // to the end.
    if (options.poseFrame >= 1 && director_->timeline) {
        const auto frames = static_cast<float>(duration * director_->timeline->frameRate);
        const float share = Clamp01(static_cast<float>(options.poseFrame) / frames);
        return Hold(static_cast<float>(duration * share));
    }
    // A time past the end holds the last moment: 5 in a timeline of 2 seconds becomes 2.
    if (options.pauseTime > 0)
        return Hold(static_cast<float>(std::min(options.pauseTime, duration)));

    Run(options.initialTime, options.Speed());
    options.deferredEvaluate ? director_->DeferredEvaluate() : director_->Evaluate();
}

void HumanTimeline::Run(float time, float speed) {
    pausedAt_.reset();
    SetActive(true);
    director_->Play();
    director_->SetTime(time);
    director_->SetSpeed(speed);

    // An earlier hold would otherwise freeze this play's fades.
    SetMixerSpeed(1);
}

// The place that Pause saves here has speed 1, so a later Resume goes on from the held time at
// that speed and not at the one in the options.
void HumanTimeline::Hold(float time) {
    Run(time, 1);
    Pause();
}

void HumanTimeline::Pause() {
    if (!director_ || !director_->IsStarted()) return;
    // Read while the director still runs, so that Resume gets back the speed of the play and not
    // that of the pause.
    pausedAt_ = {director_->Time(), director_->Speed()};
    SetMixerSpeed(kHeldMixerSpeed);
    director_->Pause();
    // Hold has only set the time, so this evaluation is what brings up its pose.
    director_->Evaluate();
}

void HumanTimeline::Resume() {
    if (!director_) return;
    // The director's own time and speed count only when no pause was saved.
    const Place place = pausedAt_.value_or(Place{director_->Time(), director_->Speed()});
    Run(place.time, place.speed);
}

void HumanTimeline::Stop() {
    // Without this, a Resume after the stop would go back to the old pause.
    pausedAt_.reset();
    if (director_) director_->Stop();
    SetActive(false);
}

void HumanTimeline::SetActive(bool active) const {
    if (director_) director_->GetNode()->SetActive(active);
}

// Finds the mixers through the track bindings, so it must run while the tracks are bound. It
// expects a live director, which Pause and the callers of Run have checked.
void HumanTimeline::SetMixerSpeed(float speed) const {
    for (const Ref<Track>& track : director_->Outputs()) {
        if (!track.As<AniExpandTrack>()) continue;
        if (const auto mixer = director_->Binding(track).As<AnimationMixer>()) mixer->speed = speed;
    }
}

}  // namespace diorama

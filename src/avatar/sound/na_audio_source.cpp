/*
 * Drives a sound in the host by sending requests to its audio service and mirroring the outcome in
 * status_. Playing sends a path and hands the session id from the reply to the player's Register;
 * pause, resume, replay, stop, seek and state requests name the sound by SessionId instead.
 * Requests set status_ before the reply arrives, so a call made meanwhile sees the intended state,
 * and a refusal sets a fallback. Host events then move status_ as the sound pauses, resumes, fails
 * or ends.
 */
#include "avatar/sound/na_audio_source.h"

#include "avatar/sound/na_audio_player.h"
#include "avatar/sound/sound_facade.h"
#include "avatar/sound/sound_facade_util.h"
#include "bridge/native_manager.h"
#include "engine/scene/waits.h"

namespace diorama {
namespace {

using HostApi::AudioService;

constexpr float kStopPatienceSeconds = 2;
constexpr float kStatePatienceSeconds = 10;

struct AudioServicePlayParams {
    std::string url;
    int loopMode = 0;  // -1 loops for ever.
    int priority = 0;
    int startTime = 0;
    bool autoFinish = false;
    FIELDS(url, loopMode, priority, startTime, autoFinish)
};

struct PlayReply {
    std::string sessionId;
    FIELDS(sessionId)
};

struct StateReply : IAudioSource::State {
    FIELDS(position, playing)
};

}  // namespace

NaAudioSource::NaAudioSource(const Ref<NaAudioPlayer>& audioPlayer, bool autoFinish)
    : audioPlayer_(audioPlayer), isAutoFinished_(autoFinish) {
    OnAudioPause += {this, [this](const auto&) { status_ = Status::Paused; }};
    OnAudioResume += {this, [this](const auto&) { status_ = Status::Playing; }};
    OnAudioFailed += {this, [this](const auto&) { status_ = Status::Stopped; }};
    // The id is dropped at the end, so a later Replay or pause does nothing and the sound has to
    // be started with Play. A failure, by contrast, keeps the id.
    OnAudioEnd += {this, [this](const auto&) {
                       status_ = Status::Stopped;
                       SessionId.clear();
                   }};
}

void NaAudioSource::SetIsPaused(bool paused) {
    if (paused == IsPaused() || SessionId.empty()) return;
    if (paused) {
        Request(AudioService::kPause, Status::Paused, Status::Playing);
    } else {
        Request(AudioService::kResume, Status::Playing, Status::Paused);
    }
}

void NaAudioSource::Play(int startTime) {
    if (!AudioPath.empty() && !IsPlaying()) RequestPlay(startTime);
}

void NaAudioSource::Replay() {
    if (SessionId.empty() || IsPlaying()) return;
    Request(AudioService::kReplay, Status::Playing, Status::Stopped);
}

void NaAudioSource::Stop() {
    RequestStop();
}

// Play marks the source as playing before a session exists, and RequestStop does nothing without
// an id. The wait gives a sound that is still starting time to get one.
Task<> NaAudioSource::StopAsync() {
    co_await WaitForSession(kStopPatienceSeconds);
    co_await RequestStop();
}

void NaAudioSource::SeekTo(int ms) {
    if (!IsPlaying()) return;
    NativeManager::SendNativeService(AudioService::kSeekto,
                                     {{"sessionId", SessionId}, {"time", ms}});
}

Task<IAudioSource::State> NaAudioSource::GetState() {
    if (!IsPlaying()) co_return {};
    // IsPlaying can be true while the play request is still on its way, so the id may be missing
    // here.
    if (!co_await WaitForSession(kStatePatienceSeconds)) {
        throw Error("timed out waiting for the session of {}", AudioPath);
    }
    const auto reply =
        co_await NativeManager::SendNativeService(AudioService::kState, {{"sessionId", SessionId}});
    const StateReply state = reply->TryResultAs<StateReply>().value_or(StateReply());
    co_return {state.position, state.playing};
}

Task<> NaAudioSource::RequestPlay(int startTime) {
    // This comes before the first co_await, so a second Play during an upload or request is turned
    // away by IsPlaying.
    status_ = Status::Playing;
    AudioServicePlayParams params{AudioPath, IsLoop ? -1 : 0, priority, startTime, isAutoFinished_};
    // With the editor switch on, a local path is first replaced by that of a host copy; "http"
    // paths and those marked IsNaPath go out unchanged.
    if (SoundFacade::IsInEditor() && !IsNaPath && !SoundFacadeUtil::IsRemotePath(AudioPath)) {
        try {
            params.url = co_await audioPlayer_->HostCopyOf(AudioPath);
        } catch (const Error&) {
            status_ = Status::Stopped;
            throw;
        }
    }

    const auto reply = co_await NativeManager::SendNativeService(AudioService::kPlay, params);
    // An unreadable reply becomes an empty id, which counts as a failure to play.
    const std::string sessionId = reply->TryResultAs<PlayReply>().value_or(PlayReply()).sessionId;
    status_ = sessionId.empty() ? Status::Stopped : Status::Playing;
    if (IsPlaying() && audioPlayer_) audioPlayer_->Register(sessionId, this);
}

Task<> NaAudioSource::RequestStop() {
    if (SessionId.empty() || !IsPlaying()) co_return;
    if (co_await Request(AudioService::kStop, Status::Stopped, Status::Playing)) {
        // Set once more because an event may have changed the status while the reply was awaited.
        status_ = Status::Stopped;
    }
}

Task<bool> NaAudioSource::Request(HostAction action, Status wanted, Status ifRefused) {
    status_ = wanted;
    const auto reply =
        co_await NativeManager::SendNativeService(action, {{"sessionId", SessionId}});
    if (!reply->IsValid()) status_ = ifRefused;
    co_return reply->IsValid();
}

Task<bool> NaAudioSource::WaitForSession(float seconds) {
    // The predicate holds a Ref, so the source stays alive for as long as the wait may still test
    // it.
    return engine::WaitUntilOrTimeout([self = Ref(this)] { return !self->SessionId.empty(); },
                                      seconds);
}

}  // namespace diorama

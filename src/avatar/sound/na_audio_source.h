#pragma once

#include "avatar/sound/audio_source.h"
#include "bridge/host_names.h"

namespace diorama {

class NaAudioPlayer;

/// A sound that the host plays, as a session of its audio service.
class NaAudioSource final : public IAudioSource {
public:
    NaAudioSource(const Ref<NaAudioPlayer>& audioPlayer, bool autoFinish);

    bool AutoFinished() const override { return isAutoFinished_; }
    bool IsPlaying() const override { return status_ == Status::Playing; }
    bool IsPaused() const override { return status_ == Status::Paused; }
    void SetIsPaused(bool paused) override;

    void Play(int startTime) override;
    void Replay() override;
    void Stop() override;
    Task<> StopAsync() override;
    void SeekTo(int ms) override;
    Task<State> GetState() override;

    bool IsNaPath = false;  ///< `AudioPath` lies in the host's own storage.

private:
    enum class Status { Stopped, Playing, Paused };

    Task<> RequestPlay(int startTime);
    Task<> RequestStop();

    /// Takes the status `wanted` at once, and `ifRefused` when the host fails the action.
    Task<bool> Request(HostAction action, Status wanted, Status ifRefused);
    Task<bool> WaitForSession(float seconds);

    Weak<NaAudioPlayer> audioPlayer_;
    bool isAutoFinished_;
    Status status_ = Status::Stopped;
};

}  // namespace diorama

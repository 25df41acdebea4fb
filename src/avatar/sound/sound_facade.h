#pragma once

#include "avatar/sound/audio_player.h"
#include "kit/singleton.h"

namespace diorama {

/// How every feature makes a sound. The library plays none itself: the host does.
///
///     music_ = SoundFacade::Instance()->PlayRemote(url, -1, /*loop=*/true, 0, true);
///     ...
///     SoundFacade::Instance()->Stop(music_);
class SoundFacade final : public Singleton<SoundFacade>, public IAudioPlayer {
public:
    /// For a desktop that is tethered to a phone: local files are uploaded before they are played.
    static bool IsInEditor();
    static void SetIsInEditor(bool isInEditor);

    Source Play(const std::string& path, int priority, bool loop, int startTime,
                bool autoFinish) override {
        return audioPlayer_->Play(path, priority, loop, startTime, autoFinish);
    }
    Source PlayLocalFromAssetBundle(const std::string& clipAssetPath, int priority, bool loop,
                                    int startTime, bool autoFinish) override {
        return audioPlayer_->PlayLocalFromAssetBundle(clipAssetPath, priority, loop, startTime,
                                                      autoFinish);
    }
    Source PlayRemote(const std::string& url, int priority, bool loop, int startTime,
                      bool autoFinish) override {
        return audioPlayer_->PlayRemote(url, priority, loop, startTime, autoFinish);
    }
    Source PlayNALocal(const std::string& path, int priority, bool loop, int startTime,
                       bool autoFinish) override {
        return audioPlayer_->PlayNALocal(path, priority, loop, startTime, autoFinish);
    }

    using IAudioPlayer::Stop;

    /// Only tells the host: the session's source keeps its flags.
    void Stop(const std::string& sessionId);

private:
    void InitInstance() override;

    Ref<IAudioPlayer> audioPlayer_;
};

}  // namespace diorama

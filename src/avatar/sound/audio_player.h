#pragma once

#include "avatar/sound/audio_source.h"

namespace diorama {

/// Starts sounds. `priority`, `startTime` and `autoFinish` go to the host as they are.
class IAudioPlayer {
public:
    using Source = Ref<IAudioSource>;

    virtual ~IAudioPlayer() = default;

    /// A URL, or else an address in the raw file package. Throws Error if `path` is empty.
    virtual Source Play(const std::string& path, int priority, bool loop, int startTime,
                        bool autoFinish) = 0;

    /// Empty if the package has no such file. One that is not on the device never plays.
    virtual Source PlayLocalFromAssetBundle(const std::string& clipAssetPath, int priority,
                                            bool loop, int startTime, bool autoFinish) = 0;

    /// Empty unless `url` starts with "http".
    virtual Source PlayRemote(const std::string& url, int priority, bool loop, int startTime,
                              bool autoFinish) = 0;

    /// A file in the host's own storage. Empty for a URL; throws Error if `path` is empty.
    virtual Source PlayNALocal(const std::string& path, int priority, bool loop, int startTime,
                               bool autoFinish) = 0;

    // Each of these ignores an empty source.

    void Stop(const Source& source) {
        if (source) source->Stop();
    }
    void Pause(const Source& source) {
        if (source) source->SetIsPaused(true);
    }
    void Resume(const Source& source) {
        if (source) source->SetIsPaused(false);
    }
    void Replay(const Source& source) {
        if (source) source->Replay();
    }
};

}  // namespace diorama

#pragma once

#include "avatar/sound/audio_player.h"
#include "base/connection.h"
#include "base/json.h"
#include "base/ordered_map.h"

namespace diorama {

/// Turns paths into sessions of the host's audio service, and hands the host's reports to their
/// sources. It keeps a source until the host says that its session has ended or failed.
class NaAudioPlayer final : public Object, public IAudioPlayer {
public:
    NaAudioPlayer();

    Source Play(const std::string& path, int priority, bool loop, int startTime,
                bool autoFinish) override;
    Source PlayLocalFromAssetBundle(const std::string& clipAssetPath, int priority, bool loop,
                                    int startTime, bool autoFinish) override;
    Source PlayRemote(const std::string& url, int priority, bool loop, int startTime,
                      bool autoFinish) override;
    Source PlayNALocal(const std::string& path, int priority, bool loop, int startTime,
                       bool autoFinish) override;

    /// Stops listening to the host.
    void Dispose();

private:
    friend class NaAudioSource;
    enum class Storage { Ours, Hosts };

    Source Start(std::string path, Storage storage, int priority, bool loop, int startTime,
                 bool autoFinish);

    /// The first source of a session keeps it.
    void Register(const std::string& sessionId, const Source& source);
    void OnAudioStateChange(const Json& body);

    /// Uploads the file to the debug host, once. Throws Error.
    Task<std::string> HostCopyOf(std::string localPath);

    StringMap<Source> sessions_;
    StringMap<std::optional<std::string>> bundleInfoDict_;  // Files by address.
    StringMap<std::string> localPathMapNaPath_;
    Connection stateChanges_;
};

}  // namespace diorama

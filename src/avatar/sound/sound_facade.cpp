/*
 * Keeps the process-wide editor switch, creates the player that the facade forwards to, and stops
 * a session by id without looking up its source or waiting for the host's reply.
 */
#include "avatar/sound/sound_facade.h"

#include "avatar/sound/na_audio_player.h"
#include "bridge/native_manager.h"

namespace diorama {
namespace {

struct EditorSwitch {
    bool on = false;
};

}  // namespace

bool SoundFacade::IsInEditor() {
    return Global<EditorSwitch>::Get().on;
}

void SoundFacade::SetIsInEditor(bool isInEditor) {
    Global<EditorSwitch>::Get().on = isInEditor;
}

void SoundFacade::Stop(const std::string& sessionId) {
    NativeManager::SendNativeService(HostApi::AudioService::kStop, {{"sessionId", sessionId}});
}

void SoundFacade::InitInstance() {
    audioPlayer_ = New<NaAudioPlayer>();
}

}  // namespace diorama

/*
 * Passes the host's messages on to NativeManager, from a node that outlives its scene.
 */
#include "bridge/native_signal.h"

#include "bridge/native_manager.h"

namespace diorama {

REGISTER_TYPE(NativeSignal);

void NativeSignal::NativeCallUnity(std::string_view message) {
    NativeManager::NativeCallEngine(message);
}

void NativeSignal::Start() {
    GetNode()->KeepAcrossScenes();
}

}  // namespace diorama

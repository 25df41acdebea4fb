#include "bridge/native_im_manager.h"
#include "bridge/native_manager.h"
#include "bridge/x_brid_pipe.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Brings the bridge up and steps it, in a first scene that has nothing else to do so.
class BridgePump final : public engine::Behaviour {
    void Start() override {
        XBridPipe::EngineAwakeSignal();
        NativeIMManager::Instance()->Init();
        NativeManager::Init();
    }

    void Update() override { NativeManager::Update(); }
};

REGISTER_TYPE(BridgePump);

}  // namespace diorama

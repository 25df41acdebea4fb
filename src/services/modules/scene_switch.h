#pragma once

#include "services/modules/base_module_entry.h"
#include "services/modules/module_commands.h"

namespace diorama {

enum class SwitchSceneType { Push, Pop, Switch };

/// Hands the screen from one module to another, over two frames. It owns both, since the one that
/// leaves may be in no container any more.
struct SceneSwitch {
    SwitchSceneType SwitchType = SwitchSceneType::Push;
    Ref<BaseModuleEntry> FromModuleEntry;
    Ref<BaseModuleEntry> ToModuleEntry;
    Ref<IModuleCommand> Command;
    Action<> Callback;  ///< Called at the end, however that comes.

    /// Its steps are taken by the frame pump.
    void Start() const;
};

}  // namespace diorama

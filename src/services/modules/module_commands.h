#pragma once

#include <string>

#include "base/record.h"

// What the host tells us of its pages.

namespace diorama {

/// An entry of the module manager's queue. Commands are told apart by identity.
struct IModuleCommand : Object {
    std::string ContainerId;

    FIELDS((ContainerId, "containerId"))
};

/// A page has opened.
struct ContainerCreateMsg final : IModuleCommand {
    std::string SceneName;
    std::string Params;  ///< JSON text.

    FIELDS((SceneName, "sceneName"), (IModuleCommand), (Params, "params"))
};

/// A page has closed. With no previous page it is the current one, whichever is named.
struct ContainerCloseMsg final : IModuleCommand {
    std::string PreviousContainerId;

    FIELDS((IModuleCommand), (PreviousContainerId, "previousContainerId"))
};

/// An open page is about to be shown again.
struct ContainerPreResumeMsg final : IModuleCommand {};

/// A page has become visible, or been covered.
struct ContainerResumeMsg final : IModuleCommand {};
struct ContainerPauseMsg final : IModuleCommand {};

/// A message for a module. It does not queue.
struct ContainerOnMessageMsg {
    std::string MsgType;
    Json MsgParams;

    FIELDS((MsgType, "msgType"), (MsgParams, "msgParams"))
};

}  // namespace diorama

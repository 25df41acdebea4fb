#pragma once

#include "entity/builder.h"
#include "entity/dirty_component.h"
#include "features/chat/records.h"

namespace diorama {

/// The chat camera's "no more messages" signal, whose `action` springs the zoom.
struct ChatNoMoreInfo {
    std::string action;  ///< "down" or "up"; anything else does nothing.
};

struct ChatIMCameraDataComponent final : CSODirtyComponent<ChatNoMoreInfo> {};

/// The framing the host asked for last. A new record is a change even when it equals the last.
struct ChatIMCameraParamInfoDataComponent final : CSODirtyComponent<Ref<CameraParamInfo>> {};

/// Raised when a framing that the host asked for has finished moving the camera.
struct ChatIMCameraMoveDataComponent final : CSODirtyComponent<> {
    void Raise() { ForceDirty(); }
};

/// Builds the chat camera object "ChatIMCameraCObject": its data and the view that moves the
/// scene's camera. No arguments.
class ChatIMCameraBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

}  // namespace diorama

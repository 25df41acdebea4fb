#pragma once

#include <string>

#include "base/connection.h"
#include "base/json.h"
#include "base/routine.h"
#include "bridge/json_payload.h"
#include "entity/ability.h"

namespace diorama {

/// Tells the host's chat page what the scene does: "showOpenHeart" after every framing that the
/// camera has finished moving to, while the chat object is active.
class ChatIMSendNativeUIAbility final : public CSOAbilityComponent {
public:
    /// "showOpenHeart" {"offset"}: the share of the screen above the pair.
    void SendNaShowHeartEvent() const;
    /// Does nothing: the host hides its heart by itself.
    void SendNaHidenHeartEvent() const {}
    /// A UI message through the current module, if that is the private chat.
    void SendNaEvent(std::string_view action, JsonPayload param) const;

private:
    void OnActive(bool active) override;

    Connection cameraMoves_;
};

/// Takes the host's UI messages to the chat module.
class ChatIMReciveNativeUIAbility final : public CSOAbilityComponent {
public:
    /// Does its work at once; writes no result.
    Routine OnMessage(std::string msgType, Json msgParams);
};

}  // namespace diorama

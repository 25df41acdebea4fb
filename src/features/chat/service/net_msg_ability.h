#pragma once

#include "base/connection.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

struct asset_user_info;

/// Serves the host's "InteractiveZoneService" while the chat object is active: the start record,
/// the framings, the stored actions, the background and the friend's typing. It also follows the
/// friend's updated records into the app's friendship record, which the background shows.
///
/// A payload is a JSON object or its text; an empty one, or one that reads as null, does nothing
/// (the framings answer 10), and one that is no JSON fails the call and changes nothing.
class ChatIMNetMsgAbility final : public CSOAbilityComponent {
public:
    /// The answer to a framing without a framing.
    static constexpr float kNoFraming = 10;

    Routine OnService(ServiceRequest request, Ref<ServiceResult> result);

    /// Takes the friend's updated record into the friendship record, if it is this chat's friend
    /// and names a background, and the background or the fire changed.
    void FireStatusChanged(const Ref<asset_user_info>& info);

private:
    void OnActive(bool active) override;
    void OnRemove() override;

    Json StartPrivateChat(const Json& payload);
    Json ChangePrivateChatCameraFov(const Json& payload);
    void PlayPrivateChatActorEvent(const Json& payload);
    void PrivateChatBackgroundAction(const Json& payload);
    void ChatInputStateChange(const Json& payload);

    bool serving_ = false;
    Connection friendUpdates_;
};

}  // namespace diorama

/*
 * Wraps a message that is already JSON in a private conversation's envelope and hands it to the
 * host.
 */
#include "services/root/im_ability.h"

#include "bridge/native_manager.h"

namespace diorama {

Task<> IMAbility::Send(std::string targetId, std::string_view messageType, Json content,
                       Callback callback) {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::UnityImService::kUnitySendMessage, {{"conversationType", "private"},
                                                     {"targetId", targetId},
                                                     {"messageType", messageType},
                                                     {"messageContent", content}});
    // Success is silent, so a caller cannot take the callback's absence for a failure.
    if (!reply->IsValid() && callback) callback(false, "");
}

}  // namespace diorama

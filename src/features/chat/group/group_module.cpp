/*
 * Reads the parameters on entry, builds the chat object on resume and destroys it on pause, so
 * messages are forwarded only between the two.
 */
#include "features/chat/group/group_module.h"

#include "entity/entity.h"
#include "features/chat/group/group_builder.h"
#include "kit/json_utility.h"

namespace diorama {

void ChatGroupIMModule::OnEnter() {
    if (JsonParams.empty()) return;
    try {
        data_ = JsonUtility::Json2Object<Ref<ChatGroupIMModuleParams>>(JsonParams);
    } catch (const JsonError& error) {
        // A parse failure leaves data_ null; a resume still builds the object, with null
        // parameters.
        Log::Error("群聊参数无法解析: {}", error.what());
    }
}

void ChatGroupIMModule::OnResume() {
    chatHiveIm_ = CSO::Create<ChatGroupIMBuilder>("ChatIM", {data_});
}

void ChatGroupIMModule::OnPause() {
    // The member is emptied first, so ChatObject() is null while Destroy runs.
    if (const auto chat = std::exchange(chatHiveIm_, nullptr)) chat->Destroy();
}

Routine ChatGroupIMModule::OnMessage(std::string msgType, Json msgParams,
                                     Ref<ServiceResult> /*result*/) {
    if (!chatHiveIm_ || chatHiveIm_->Destroyed()) co_return;
    const auto receiver = chatHiveIm_->GetAbility<ChatGroupIMReciveNativeUIAbility>();
    if (!receiver) co_return;
    co_yield receiver->OnMessage(std::move(msgType), std::move(msgParams));
}

}  // namespace diorama

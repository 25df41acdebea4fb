/*
 * Assembles the group chat object and handles the host's messages to it. OnBuild adds the
 * parameters, the two abilities, the context and the two views; afterwards the receiving ability
 * turns a background message into the value of the object's background component.
 */
#include "features/chat/group/group_builder.h"

#include "entity/entity.h"
#include "features/chat/group/group_module.h"
#include "features/chat/records.h"
#include "features/chat/service/chat_helper.h"

namespace diorama {

void ChatGroupIMBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    // Missing arguments, or a first one of another type, give null parameters; the data component
    // is added all the same.
    const bool given = !args.empty() && args[0].Is<Ref<ChatGroupIMModuleParams>>();
    AddDataComponent(cso, given ? args.Get<Ref<ChatGroupIMModuleParams>>(0) : nullptr);
    AddAbility(cso);
    AddContext(cso);
    AddViewComponent(cso);
}

void ChatGroupIMBuilder::AddDataComponent(const Ref<CObject>& cso,
                                          const Ref<ChatGroupIMModuleParams>& param) {
    cso->AddComp<ChatGroupIMModuleDataComponent>()->SetValue(param);
}

void ChatGroupIMBuilder::AddAbility(const Ref<CObject>& cso) {
    cso->AddAbility<ChatGroupIMReciveNativeUIAbility>();
    cso->AddAbility<ChatGroupIMSendNativeUIAbility>();
}

void ChatGroupIMBuilder::AddContext(const Ref<CObject>& cso) {
    cso->AddContext<ChatGroupIMContext>();
}

void ChatGroupIMBuilder::AddViewComponent(const Ref<CObject>& cso) {
    cso->AddView<ChatGroupIMBackGroundView>();
    cso->AddView<ChatGroupIMCameraView>();
}

Routine ChatGroupIMReciveNativeUIAbility::OnMessage(std::string msgType, Json msgParams) {
    // The payload may come as JSON text or as parsed JSON. Text is passed on as it is and anything
    // else is dumped, so the parser gets text in both cases.
    if (msgType == "PrivateChatBackgroundAction") {
        PrivateChatBackgroundDispose(msgParams.is_string() ? msgParams.get<std::string>()
                                                           : msgParams.dump());
    }
    co_return;
}

void ChatGroupIMReciveNativeUIAbility::PrivateChatBackgroundDispose(const std::string& msgParams) {
    std::optional<ChatBackgroundMsg> message;
    try {
        message = FromJson<std::optional<ChatBackgroundMsg>>(ParseJson(msgParams));
    } catch (const JsonError& error) {
        Log::Warning("The group chat's background cannot be read: {}", error.what());
        return;
    }
    // An id that is no IM background is ignored, and the earlier value stays.
    if (!message || !ChatHelper::IsImBackground(message->bgId)) return;
    if (const auto background = cso->GetComp<ChatGroupIMBackGroundDataComponent>()) {
        background->SetValue(message->bgId);
    }
}

}  // namespace diorama

#include "features/chat/chat_module.h"

#include "entity/entity.h"
#include "features/chat/records.h"
#include "features/chat/service/native_ui_abilities.h"
#include "features/chat/states/chat_builder.h"
#include "kit/json_utility.h"

namespace diorama {

void PrivateChatModule::OnEnter() {
    moduleObj_ = CSO::Create("");
    PrepareData();
}

void PrivateChatModule::PrepareData() {
    if (JsonParams.empty()) return;
    try {
        data_ = JsonUtility::Json2Object<Ref<ChatIMModuleParams>>(JsonParams);
    } catch (const JsonError& error) {
        Log::Error("私聊参数无法解析: {}", error.what());
    }
}

void PrivateChatModule::OnResume() {
    moduleObj_->Active(true);
    // Without parameters the chat is built with the default ones, which show the avatars; they
    // are kept, so that "avatarHidden" lasts over later resumes as it does with the host's.
    if (!data_) data_ = New<ChatIMModuleParams>();
    chatIm_ = CSO::CreateWithParent<ChatIMBuilder>(moduleObj_, "ChatIM", {data_});
}

void PrivateChatModule::OnPause() {
    moduleObj_->Active(false);
    if (chatIm_) chatIm_->Destroy();
}

void PrivateChatModule::OnExit() {
    if (const auto root = std::exchange(moduleObj_, nullptr)) root->Destroy();
}

void PrivateChatModule::OnVisible() {
    BaseModuleEntry::OnVisible();
    IsVisible = true;
}

void PrivateChatModule::OnInvisible() {
    BaseModuleEntry::OnInvisible();
    IsVisible = false;
}

Routine PrivateChatModule::OnMessage(std::string msgType, Json msgParams,
                                     Ref<ServiceResult> /*result*/) {
    if (!moduleObj_ || !chatIm_ || chatIm_->Destroyed()) co_return;
    const auto receiver = chatIm_->GetAbility<ChatIMReciveNativeUIAbility>();
    if (!receiver) co_return;
    co_yield receiver->OnMessage(std::move(msgType), std::move(msgParams));
}

}  // namespace diorama

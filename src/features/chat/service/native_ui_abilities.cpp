/*
 * Carries messages between the chat object and the host's native UI in both directions. Outward, a
 * camera move signal becomes an event with the camera's current offset, sent through the current
 * private chat module. Inward, the message name selects an ability or component of the chat object
 * that does the work, and unknown names are ignored.
 */
#include "features/chat/service/native_ui_abilities.h"

#include "entity/entity.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/chat_module.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "services/modules/module_mgr.h"

namespace diorama {

void ChatIMSendNativeUIAbility::OnActive(bool active) {
    if (!active) {
        cameraMoves_ = {};
        return;
    }
    cameraMoves_ = cso->GetCollection<ChatIMCameraMoveDataComponent>()->OnDirty.Connect(
        {this, [this](const auto&, const auto&) { SendNaShowHeartEvent(); }});
}

// The offset is read at sending time. Without a scene or camera the event still goes out, with
// offset 0.
void ChatIMSendNativeUIAbility::SendNaShowHeartEvent() const {
    const auto scene = cso->GetContext<ChatIMSceneContext>();
    const auto camera = scene ? scene->ChatImCameraSceneView() : nullptr;
    const float offset = camera ? camera->GetActiveTimeLineRootTopCamereaPercent() : 0;
    SendNaEvent("showOpenHeart", HearOffsetData{offset});
}

// The event is dropped, not queued, when the current module isn't a private chat.
void ChatIMSendNativeUIAbility::SendNaEvent(std::string_view action, JsonPayload param) const {
    const auto module = ModuleMgr::Instance()->CurrentModule<PrivateChatModule>();
    if (module) module->SendUIMessage(action, std::move(param));
}

// Parameters are taken by value so that the coroutine's frame owns them; references could dangle
// if a suspension were added.
Routine ChatIMReciveNativeUIAbility::OnMessage(std::string msgType, Json msgParams) {
    if (msgType == "clickNaRect") {
        if (const auto tips = cso->GetAbility<ChatIMAvatarUIAbility>()) {
            tips->CloseAllAvatarIndicate();
            tips->CloseAvatarAllBubbleTip();
        }
    } else if (msgType == "avatarHidden") {
        if (const auto params = cso->GetComp<ChatIMModuleDataComponet>()) params->SetAvatarState(1);
    } else if (msgType == "avatarPlayOldMessage") {
        const auto replay = cso->GetAbility<ChatIMPlayOnceResumeAbility>();
        // A null payload is dropped here, whereas the cancel branch below passes its payload on
        // unchecked, null included.
        if (replay && !msgParams.is_null()) replay->AvatarPlayOnceResume(msgParams);
    } else if (msgType == "avatarCancelPlayOldMessage") {
        if (const auto cancel = cso->GetAbility<ChatIMCancelOldMessageAbility>()) {
            cancel->CancelOldPoseMessage(msgParams);
        }
    }
    co_return;
}

}  // namespace diorama

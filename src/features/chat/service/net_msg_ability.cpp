/*
 * Turns the host's service calls into changes on the chat object. While the ability is active,
 * OnService picks a handler by action name, and each handler reads its payload into a typed
 * message before it touches anything. The start record, the stored actions and the typing state go
 * into data components, while camera and background changes go straight to the abilities that
 * carry them out. A start record with a friend id has to come first, because the handlers for
 * stored actions and typing take their user id from it and throw without one. Separately,
 * FireStatusChanged listens for friend updates and passes relevant ones to the app-wide fire
 * record.
 */
#include "features/chat/service/net_msg_ability.h"

#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "entity/entity.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/service/chat_helper.h"
#include "features/chat/service/fire_record.h"
#include "features/chat/service/native_ui_abilities.h"
#include "features/chat/states/chat_builder.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"

namespace diorama {
namespace {

using Names = AppService::InteractiveZoneService;

/// The payload as JSON: an object as it came, or the JSON that a text holds. Null for none, and
/// for an empty text. Throws JsonError for a text that is no JSON.
Json PayloadOf(const Json& param) {
    if (!param.is_string()) return param;
    const std::string& text = param.get_ref<const std::string&>();
    if (text.empty()) return nullptr;
    return ParseJson(text);
}

}  // namespace

// Removal may follow a deactivation; serving_ is then already false, so the service is not removed
// a second time.
void ChatIMNetMsgAbility::OnRemove() {
    OnActive(false);
}

// serving_ pairs each registration with one removal: repeated activation registers once, and
// deactivation without a registration removes nothing.
void ChatIMNetMsgAbility::OnActive(bool active) {
    if (active) {
        if (!serving_)
            NativeManager::AddNativeService(Names::kName, {this, &ChatIMNetMsgAbility::OnService});
        serving_ = true;
        // Assigning over the old connection drops it, so a second activation still leaves a single
        // listener.
        friendUpdates_ = Messenger::Connect<Ref<asset_user_info>>(
            MsgType::DC_UpdateFriend, {this, &ChatIMNetMsgAbility::FireStatusChanged});
        return;
    }
    if (serving_) NativeManager::RemoveNativeService(Names::kName);
    serving_ = false;
    friendUpdates_ = {};
}

// The request and the result are taken by value because this is a coroutine, whose frame must own
// them across the suspension. The whole action runs before the single yield, so the result is
// already written when the routine waits for its frame. Only the two framing actions write one.
Routine ChatIMNetMsgAbility::OnService(ServiceRequest request, Ref<ServiceResult> result) {
    const std::string& action = request.action;
    if (action == Names::kStartPrivateChat) {
        result->Value = StartPrivateChat(PayloadOf(request.param));
    } else if (action == Names::kChangePrivateChatCameraFov) {
        result->Value = ChangePrivateChatCameraFov(PayloadOf(request.param));
    } else if (action == Names::kPlayPrivateChatEvent) {
        PlayPrivateChatActorEvent(PayloadOf(request.param));
    } else if (action == Names::kPrivateChatBackgroundAction) {
        PrivateChatBackgroundAction(PayloadOf(request.param));
    } else if (action == Names::kChatInputStateChange) {
        ChatInputStateChange(PayloadOf(request.param));
    }
    // "ChatShowDoWhat", "ChatClearDoWhat" and unknown actions are accepted and do nothing.
    co_yield WaitForNextFrame{};
}

namespace {

// Looks the percentage up by the requested fov type, not by where the camera stands now. Without
// the scene context or the camera behaviour the host still gets a number, the default one.
float NativePercentOf(const Ref<CObject>& chat, const Ref<CameraParamInfo>& param) {
    const auto scene = chat->GetContext<ChatIMSceneContext>();
    const auto camera = scene ? scene->ChatImCameraSceneView() : nullptr;
    return camera ? camera->GetNativePercent(param->cameraFovType)
                  : ChatIMCameraSceneView::kDefaultNativePercent;
}

}  // namespace

Json ChatIMNetMsgAbility::StartPrivateChat(const Json& payload) {
    if (payload.is_null()) return ToJson(kNoFraming);
    const auto info = ReadHostParams<Ref<StartPrivateChatInfo>>(payload);
    if (!info) return ToJson(kNoFraming);
    // Stored before the framing is checked: a start record without cameraParam still starts the
    // chat, and only the answer falls back to 10. This write is also what the Init state waits
    // for.
    cso->GetComp<ChatIMStartInfoDataComponent>()->SetValue(info);
    if (!info->cameraParam) return ToJson(kNoFraming);
    return ToJson(NativePercentOf(cso, info->cameraParam));
}

Json ChatIMNetMsgAbility::ChangePrivateChatCameraFov(const Json& payload) {
    if (payload.is_null()) return ToJson(kNoFraming);
    const auto message = ReadHostParams<std::optional<CameraParamMsg>>(payload);
    if (!message || !message->cameraParam) return ToJson(kNoFraming);
    // The answer does not depend on this ability: if it is missing, no camera change is requested,
    // but the host still gets the percentage for its framing.
    if (const auto camera = cso->GetAbility<ChatIMCameraAbility>()) {
        camera->SetCameraChange(message->cameraParam);
    }
    if (const auto send = cso->GetAbility<ChatIMSendNativeUIAbility>()) {
        send->SendNaHidenHeartEvent();
    }
    return ToJson(NativePercentOf(cso, message->cameraParam));
}

// Appends the host's actions to the offline list in their order, then marks the list as received.
// With three messages of which the second names a background, two events are added. A further call
// adds to the list instead of replacing it.
void ChatIMNetMsgAbility::PlayPrivateChatActorEvent(const Json& payload) {
    const auto offline = cso->GetComp<ChatIMOfflineDataComponent>();
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    const auto messages = payload.is_null()
                              ? std::optional<std::vector<ChatEventMsg>>()
                              : ReadHostParams<std::optional<std::vector<ChatEventMsg>>>(payload);
    if (messages && !messages->empty()) {
        // Every stored action is the friend's; without the friend nothing can be kept.
        if (start->FriendId().empty()) {
            throw ServiceException(1, "the chat has not started", "");
        }
        for (const ChatEventMsg& message : *messages) {
            // Backgrounds are not actions of the avatar; they have their own service action,
            // handled by PrivateChatBackgroundAction.
            if (ChatHelper::IsImBackground(message.assetId)) continue;
            const auto event = New<ChatEventInfo>();
            event->userId = start->FriendId();
            event->eventId = message.assetId;
            event->itemId = message.itemId;
            event->assetInfo.assetId = message.assetId;
            const ChatResType kind = ChatHelper::GetActionType(message.assetId);
            event->actionType = static_cast<int>(kind);
            // Only emotional actions are marked disposable; every other kind keeps the flag false.
            event->disposable = kind == ChatResType::Emotional;
            offline->OfflineMsgList.push_back(event);
        }
    }
    // Set for a null or empty payload too, since the Chat state waits for this flag before it goes
    // on. The exception above leaves it unset and the list unchanged.
    offline->SetReceiveOfflineMsg(true);
}

void ChatIMNetMsgAbility::PrivateChatBackgroundAction(const Json& payload) {
    if (payload.is_null()) return;
    const auto message = ReadHostParams<std::optional<ChatBackgroundMsg>>(payload);
    // An id that is not a chat background is dropped without an error.
    if (!message || !ChatHelper::IsImBackground(message->bgId)) return;
    if (const auto background = cso->GetAbility<ChatIMBackgroundAbility>()) {
        background->SetBackGroundData(message->bgId);
    }
}

void ChatIMNetMsgAbility::ChatInputStateChange(const Json& payload) {
    if (payload.is_null()) return;
    const auto message = ReadHostParams<std::optional<ChatInputStateChangeMsg>>(payload);
    if (!message) return;
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    // Typing is credited to the friend of the start record, so it fails with code 1 until that
    // record has come.
    if (start->FriendId().empty()) throw ServiceException(1, "the chat has not started", "");
    const auto info = New<ChatInputStateChangeInfo>();
    info->userId = start->FriendId();
    info->actionType = CastActionType2InputState(message->actionType);
    cso->GetComp<ChatIMInputMsgInfoDataComponent>()->SetValue(info);
}

void ChatIMNetMsgAbility::FireStatusChanged(const Ref<asset_user_info>& info) {
    const auto model = FireRecord::FromUser(info);
    if (!model) return;
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    // The check for an empty id matters: before the start, an update with an empty FriendUserId
    // would otherwise equal the empty friend id and pass as ours.
    const bool ourFriend = start && start->Value() && !start->FriendId().empty() &&
                           model->FriendUserId == start->FriendId();
    if (ourFriend) FireRecord::AppendDebugLine("] 好友服务监听的火苗状态值为：", model.get());
    const auto data = MyApp::FireInfoData();
    if (!data || !ourFriend || model->BackgroundImg3dAssetId.empty()) return;
    const auto& current = data->Value();
    // Writes only on a real change. With the same background and a FireStatus going from 1 to 2
    // the record is replaced; with both equal it is left alone, so listeners are not woken for
    // nothing. Without a current record the new one is stored.
    if (current && current->BackgroundImg3dAssetId == model->BackgroundImg3dAssetId &&
        current->FireStatus == model->FireStatus) {
        return;
    }
    data->SetValue(model);
}

}  // namespace diorama

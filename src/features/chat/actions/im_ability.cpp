/*
 * Takes the private chat's instant messages while the ability is active and turns them into avatar
 * events or calls on other chat abilities. InteractiveZoneIMReceive is the registered entry and
 * stops exceptions; Receive filters by conversation, settles who receives, and branches on the
 * object name. Action contents go through ImPlayEvent and Msg2Info to ChatIMChatAbility, while
 * status and passive messages drive the friend's online state in ChatIMOfflineAbility. ImPlayEvent
 * also serves replays of older messages, which bypass Receive and bring their own sender and
 * target.
 */
#include "features/chat/actions/im_ability.h"

#include "bridge/native_im_manager.h"
#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/offline_ability.h"
#include "features/chat/components.h"
#include "features/chat/service/chat_helper.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

// A key that is present but null counts as missing, and so does any key of a message that is no
// object.
bool Has(const Json& message, std::string_view key) {
    return message.is_object() && message.contains(key) && !message.at(key).is_null();
}

// Ids may come as strings or as other JSON values; a string is taken as it is, the rest goes
// through TextOf.
std::string TextAt(const Json& message, std::string_view key) {
    const Json& value = Member(message, key);
    return value.is_string() ? value.get<std::string>() : TextOf(value);
}

}  // namespace

Json ContentOf(const Json& content) {
    return content.is_string() ? ParseJson(content.get<std::string>()) : content;
}

Json TryContentOf(const Json& content) {
    if (!content.is_string()) return content;
    return TryParseJson(content.get<std::string>()).value_or(Json());
}

void ChatIMNetIMMsgAbility::OnActive(bool active) {
    if (active) {
        NativeIMManager::Instance()->AddIMReceive(
            ImType::PrivateChat, {this, &ChatIMNetIMMsgAbility::InteractiveZoneIMReceive});
    } else {
        NativeIMManager::Instance()->RemoveIMReceive(ImType::PrivateChat);
    }
}

Routine ChatIMNetIMMsgAbility::InteractiveZoneIMReceive(std::string /*action*/, Json param,
                                                        Ref<ServiceResult> /*result*/) {
    // The try covers the contents parsed later in Receive as well as the outer text, since
    // ContentOf throws in both places.
    try {
        Receive(param.is_string() ? ParseJson(param.get<std::string>()) : param);
    } catch (const std::exception& error) {
        // One bad message must not end the relay for the slots after this one.
        Log::Warning("A chat message cannot be read: {}", error.what());
    }
    co_return;
}

void ChatIMNetIMMsgAbility::Receive(const Json& message) {
    const std::string objectName = TextAt(message, "objectName");
    if (objectName.empty() || !Has(message, "targetId") || !Has(message, "conversationType") ||
        !Has(message, "senderUserId")) {
        return;
    }
    // Only a status message may come without content: its arrival alone is the signal.
    const bool status = objectName == "QX:ConversationStatus";
    if (!status && !Has(message, "content")) return;
    const std::string sender = TextAt(message, "senderUserId");
    std::string target = TextAt(message, "targetId");
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    // Once the start record exists, messages of another conversation are dropped. Up to here
    // targetId names the conversation, that is the friend, whichever side wrote; GetTargetId then
    // turns it into the receiver. With user u1 and friend u2, a message from u2 passes the test
    // with target u2 and goes on with target u1.
    if (start && start->Value()) {
        if (target != start->FriendId()) return;
        target = GetTargetId(sender);
    }
    const Json& content = Member(message, "content");
    if (objectName == "QX:ActiveAction") {
        ImPlayEvent(content, sender, target, false);
    } else if (objectName == "QX:NotStoredActiveAction") {
        if (DetectionClickPlayer(message)) ImPlayEvent(content, sender, target, false);
    } else if (status) {
        if (const auto offline = cso->GetAbility<ChatIMOfflineAbility>()) offline->Online();
    } else if (objectName == "QX:poke") {
        const auto poke = FromJson<IMPokeMsg>(ContentOf(content));
        if (const auto ability = cso->GetAbility<ChatIMPokeAbility>()) {
            ability->OnPoke(poke.receiver);
        }
    } else if (objectName == "QX:PassiveAction") {
        // Once the chat has started, the target is the user only for a message from the other
        // side, so the user's own passive action does not mark the friend as present.
        if (target == DataCenter::Instance()->MyUserId) FriendOnlineStateChange(content);
    }
    // "QX:WhatsUp", "QX:ActiveActionSynchronize" and the rest are not acted out.
}

void ChatIMNetIMMsgAbility::ImPlayEvent(const Json& param, const std::string& senderUid,
                                        const std::string& targetId, bool isReplay) {
    const auto action = FromJson<Ref<IMActiveAction>>(ContentOf(param));
    if (!action || action->menuType == 16) return;
    const auto event = Msg2Info(*action, senderUid, targetId, isReplay);
    if (const auto chat = cso->GetAbility<ChatIMChatAbility>()) chat->PlayEvent(event, targetId);
}

Ref<ChatEventInfo> ChatIMNetIMMsgAbility::Msg2Info(const IMActiveAction& msg,
                                                   const std::string& senderId,
                                                   const std::string& targetId, bool isReplay) {
    const auto event = New<ChatEventInfo>();
    const ChatResType kind = ChatHelper::GetActionType(msg.assetId);
    event->actionType = static_cast<int>(kind);
    // A poke is played by pid, other actions by their asset id. The defaultAnimation flag also
    // keeps a poke from being saved as a pose, since ChosenPose in pose_abilities.cpp passes over
    // such events.
    if (msg.assetId == kPokeMessage) {
        event->userId = targetId;  // The poked avatar acts.
        event->pId = kPokePid;
        event->defaultAnimation = true;
    } else {
        event->userId = senderId;
        event->eventId = msg.assetId;
        event->assetInfo.assetId = msg.assetId;
    }
    event->itemId = msg.itemId;
    // Set from the kind that GetActionType finds, not from the message's own flag of the same
    // name.
    event->disposable = kind == ChatResType::Emotional;
    event->isReplay = isReplay;
    return event;
}

std::string ChatIMNetIMMsgAbility::GetTargetId(const std::string& senderId) const {
    DataCenter& data = *DataCenter::Instance();
    if (!data.IsMe(senderId)) return data.MyUserId;
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    return start ? start->FriendId() : std::string();
}

bool ChatIMNetIMMsgAbility::DetectionClickPlayer(const Json& param) {
    if (DataCenter::Instance()->IsMe(TextAt(param, "senderUserId"))) return true;
    if (!Has(param, "content")) return true;
    return TextAt(ContentOf(Member(param, "content")), "itemId") != kPokeMessage;
}

void ChatIMNetIMMsgAbility::FriendOnlineStateChange(const Json& passiveAction) {
    const auto action = FromJson<IMPassiveAction>(ContentOf(passiveAction));
    if (action.actionType != "1") return;
    if (const auto offline = cso->GetAbility<ChatIMOfflineAbility>()) offline->FriendEnter();
}

}  // namespace diorama

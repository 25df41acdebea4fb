/*
 * Tracks the friend's presence and input state and acts them out through ChatIMChatAbility. Each
 * call of Online restarts a countdown that ends in Offline; both write the flag in
 * ChatIMOfflineDataComponent, and the listener on that component decides whether to greet. OnStart
 * has to fetch the component before OnActive, or the listener is not connected. The input ability
 * listens to a component of its own, plays a passive animation for the friend's current input, and
 * produces the remembered pose when the input ends.
 */
#include "features/chat/actions/offline_ability.h"

#include "catalog/schema_tool.h"
#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/chat_conf.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_states.h"
#include "kit/timer_utility.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

// The online state

void ChatIMOfflineAbility::OnStart() {
    chatImOfflineData_ = cso->GetComp<ChatIMOfflineDataComponent>();
}

void ChatIMOfflineAbility::OnActive(bool active) {
    // The old connection goes first, so a repeated activation does not answer one change twice.
    notify_ = {};
    if (!active || !chatImOfflineData_) return;
    notify_ = chatImOfflineData_->OnDirty.Connect(
        {this, [this](const auto&) { OnFriendOnline_Notify(); }});
}

void ChatIMOfflineAbility::OnRemove() {
    notify_ = {};
    offline_.Stop();
    if (chatImOfflineData_) chatImOfflineData_->OfflineEventInfo = nullptr;
}

void ChatIMOfflineAbility::Online() {
    if (!chatImOfflineData_) return;
    // The countdown runs from the latest call: with OfflineSeconds at 30 and calls at 0 and 20,
    // the friend goes offline at 50, because the call due at 30 is stopped here.
    offline_.Stop();  // Only this ability's own pending call.
    offline_ = TimerUtility::YieldTimeAction(static_cast<float>(chatImOfflineData_->OfflineSeconds),
                                             {this, [this] { Offline(); }});
    // Written only on a change, so a stream of status messages does not set off the greeting each
    // time.
    if (!chatImOfflineData_->FriendOnline) chatImOfflineData_->SetFriendOnline(true);
}

void ChatIMOfflineAbility::FriendEnter() {
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    if (start && start->Value()) Online();
}

void ChatIMOfflineAbility::Offline() {
    offline_ = {};
    if (cso->Destroying() || !chatImOfflineData_) return;
    if (chatImOfflineData_->FriendOnline) chatImOfflineData_->SetFriendOnline(false);
}

void ChatIMOfflineAbility::OnFriendOnline_Notify() {
    if (cso->Destroying() || !cso->IsInState<ChatIMChatState>()) return;
    const auto& stored = chatImOfflineData_->OfflineEventInfo;
    // A together event left by OnReceiveOfflineEventList uses up one notification: it is cleared
    // here, and no greeting breaks into the shared animation. A later change to online greets
    // again, unless the pair's flag is up. A stored Pose does not hold the greeting back.
    if (stored && stored->ResType() == ChatResType::Together) {
        chatImOfflineData_->OfflineEventInfo = nullptr;
        return;
    }
    const auto pair = cso->GetComp<ChatIMDoubleDataComponent>();
    // The listener also runs when the friend goes offline, hence the test of FriendOnline.
    if ((!pair || !pair->Value) && chatImOfflineData_->FriendOnline) SayHello();
}

void ChatIMOfflineAbility::SayHello() {
    const auto chat = cso->GetAbility<ChatIMChatAbility>();
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    if (!chat || !start) return;
    chat->Produce(ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::FriendOfflineIdle1,
                                                              start->FriendId()));
}

bool ChatIMOfflineAbility::OnReceiveOfflineEventList() {
    const auto poses = cso->GetAbility<ChatIMSavePoseAbility>();
    const auto together = poses ? poses->ReadPose(ChatIMSavePoseAbility::Side::Together) : nullptr;
    // The pair's stored pose has its own replay in ChatIMSavePoseAbility::SetTogether, so it is
    // only reported here, not produced.
    if (together && together->ResType() == ChatResType::Together) return true;
    if (!chatImOfflineData_) return false;
    // The first pose or together event wins; null entries and other kinds are passed over. From an
    // Emotional, a null, a Pose and a Together event, in that order, the Pose is replayed.
    for (const auto& event : chatImOfflineData_->OfflineMsgList) {
        const ChatResType kind = event ? event->ResType() : ChatResType::NONE;
        if (kind != ChatResType::Pose && kind != ChatResType::Together) continue;
        chatImOfflineData_->OfflineEventInfo = event;
        if (const auto chat = cso->GetAbility<ChatIMChatAbility>()) chat->Produce(event);
        return true;
    }
    return false;
}

// The typing state

void ChatIMInputAbility::OnActive(bool active) {
    input_ = {};
    if (!active) return;
    if (const auto input = cso->GetComp<ChatIMInputMsgInfoDataComponent>()) {
        input_ =
            input->OnDirty.Connect({this, [this](const auto&) { OnFriendInputStateChange(); }});
    }
}

void ChatIMInputAbility::OnFriendInputStateChange() {
    if (cso->Destroying()) return;
    const auto info = cso->GetComp<ChatIMInputMsgInfoDataComponent>()->Value();
    if (!info) return;
    cso->GetComp<ChatIMInputDataComponent>()->SetValue(info->actionType);
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    const auto pal = avatars ? avatars->GetFriendAvatarCObject() : nullptr;
    const auto pair = cso->GetComp<ChatIMDoubleDataComponent>();
    const ChatInputState state = info->actionType;
    // The pose to go back to has to be read before Produce below can put a passive animation in
    // its place. With the shared prop up only the flag is kept, as Free then takes the pair's own
    // data.
    if (state == ChatInputState::Voice || state == ChatInputState::Photo ||
        state == ChatInputState::Image) {
        lastIsDouble = pair && pair->Value;
        if (!lastIsDouble && pal) {
            LastPosEventInfo = pal->GetComp<ChatIMAvatarPosDataComponent>()->CurrentData();
        }
    }
    Ref<ChatEventInfo> event;
    switch (state) {
        case ChatInputState::Free:
            // The passive motion is removed, by the asset id behind its pid, before the old pose
            // is produced. Say the friend stands alone in pose P and records a voice message:
            // Voice keeps P and plays Voicing, then Free removes Voicing and produces P.
            if (CurrentChatInputState != ChatInputState::Free && CurrentChatInputEventInfo) {
                const auto assetId = SchemaTool::GetAssetId(CurrentChatInputEventInfo->pId);
                const auto motion = pal ? pal->GetComp<AvatarMotionComponent>() : nullptr;
                if (assetId && motion) motion->RemoveMotionId(*assetId);
                CurrentChatInputEventInfo = nullptr;
                CurrentChatInputState = ChatInputState::Free;
            }
            event = lastIsDouble ? cso->GetComp<ChatIMAniTogetherDataComponent>()->Data()
                                 : LastPosEventInfo;
            break;
        case ChatInputState::Type:
            event = ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Typing,
                                                                info->userId);
            break;
        case ChatInputState::Voice:
            event = ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Voicing,
                                                                info->userId);
            break;
        case ChatInputState::Photo:
            event = ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Photoing,
                                                                info->userId);
            break;
        case ChatInputState::Image:
            event =
                ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Image, info->userId);
            break;
    }
    // After Free this holds the restored pose, which is why the removal above tests the state as
    // well as the event.
    CurrentChatInputEventInfo = event;
    CurrentChatInputState = state;
    if (const auto chat = cso->GetAbility<ChatIMChatAbility>()) chat->Produce(event);
}

}  // namespace diorama

/*
 * Routes chat events to the data components that match their kind. PlayEvent lets the WhatsUp
 * ability claim the event first; that ability and the poke ability both come back to Produce, so
 * it is the one place here where events reach the components. The abilities find each other
 * through the shared cso object.
 */
#include "features/chat/actions/chat_ability.h"

#include "entity/entity.h"
#include "features/chat/actions/chat_conf.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"

namespace diorama {

void ChatIMChatAbility::PlayEvent(const Ref<ChatEventInfo>& eventInfo,
                                  const std::string& targetId) {
    const auto whatsUp = cso->GetAbility<ChatIMWhatsUpAbility>();
    if (whatsUp && whatsUp->TryDoWhatUp(eventInfo, targetId)) return;
    Produce(eventInfo);
}

void ChatIMChatAbility::Produce(const Ref<ChatEventInfo>& eventInfo) {
    if (!eventInfo) return;
    // The sender's avatar must exist even for Hurry, whose data goes to the chat object, and for
    // Together.
    const auto avatar = cso->GetChildByKey<AvatarUserIdComponent>(eventInfo->userId);
    if (!avatar) return;
    switch (eventInfo->ResType()) {
        case ChatResType::Emotional:
            avatar->GetComp<ChatIMAvatarEmotionDataComponent>()->SetData(eventInfo);
            break;
        case ChatResType::Pose:
            avatar->GetComp<ChatIMAvatarPosDataComponent>()->SetData(eventInfo);
            // A replay leaves the active kind alone, so showing an old pose again does not
            // displace the latest live one.
            if (!eventInfo->isReplay) SetActivePosOrTogether(ChatResType::Pose);
            break;
        case ChatResType::Hurry:
            cso->GetComp<ChatIMAniHurryDataComponent>()->SetData(eventInfo);
            break;
        case ChatResType::Together: {
            // One event, shared by both avatars and the chat object.
            const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
            // Either avatar may be absent, and the other still gets the event.
            for (const auto& one :
                 {avatars->GetFriendAvatarCObject(), avatars->GetSelfAvatarCObject()}) {
                if (one) one->GetComp<ChatImAvatarTogetherDataComponet>()->SetData(eventInfo);
            }
            if (!eventInfo->isReplay) SetActivePosOrTogether(ChatResType::Together);
            cso->GetComp<ChatIMAniTogetherDataComponent>()->SetData(eventInfo);
            break;
        }
        case ChatResType::Passive:
            avatar->GetComp<ChatIMAvatarPassiveDataComponent>()->SetData(eventInfo);
            break;
        default: break;
    }
}

void ChatIMChatAbility::SetActivePosOrTogether(ChatResType resType) {
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    if (!avatars) return;
    for (const auto& one : {avatars->GetFriendAvatarCObject(), avatars->GetSelfAvatarCObject()}) {
        // Avatars without this component are skipped.
        if (const auto active = one ? one->GetComp<ChatIMAvatarActiveResType>() : nullptr) {
            active->Value = resType;
        }
    }
}

// The event is built with the receiver as its user, so Produce looks up the poked avatar and not
// the sender's. If the configuration yields no animation the event is null, and Produce ignores
// it.
void ChatIMPokeAbility::OnPoke(const std::string& receiverId) {
    if (receiverId.empty()) return;
    const auto chat = cso->GetAbility<ChatIMChatAbility>();
    if (!chat) return;
    chat->Produce(ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Poke, receiverId));
}

bool ChatIMWhatsUpAbility::TryDoWhatUp(const Ref<ChatEventInfo>& eventInfo,
                                       const std::string& targetId) {
    // The result tells whether the asset id matched. With an empty targetId nothing plays, yet the
    // event is still claimed and PlayEvent does not go on to Produce it.
    if (!eventInfo || eventInfo->assetInfo.assetId != kWhatsUpAssetId) return false;
    DoAvatarPlayWhatUp(eventInfo, targetId);
    return true;
}

void ChatIMWhatsUpAbility::DoAvatarPlayWhatUp(const Ref<ChatEventInfo>& eventInfo,
                                              const std::string& targetId) {
    if (!eventInfo || eventInfo->userId.empty() || targetId.empty()) return;
    // Has to be set before Produce, which reads it to decide whether the active kind changes. The
    // flags are written into the caller's event, not a copy.
    eventInfo->isReplay = true;
    eventInfo->isMirror = !DataCenter::Instance()->IsMe(eventInfo->userId);
    if (const auto chat = cso->GetAbility<ChatIMChatAbility>()) chat->Produce(eventInfo);
    // Comes after the sender's own action has been handed over, and runs even if there is no chat
    // ability.
    if (const auto poke = cso->GetAbility<ChatIMPokeAbility>()) poke->OnPoke(targetId);
}

}  // namespace diorama

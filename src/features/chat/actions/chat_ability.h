#pragma once

#include <string>

#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

/// Hands the chat's events to the data components of the avatars and of the chat object, whose
/// views act them out.
class ChatIMChatAbility final : public CSOAbilityComponent {
public:
    /// The WhatsUp action first, then the event the normal way.
    void PlayEvent(const Ref<ChatEventInfo>& eventInfo, const std::string& targetId);
    /// Nothing for a null event or one whose avatar is not there.
    void Produce(const Ref<ChatEventInfo>& eventInfo);
    /// The kind of the pair's latest live pose, on the friend's avatar and then on the user's.
    void SetActivePosOrTogether(ChatResType resType);
};

/// The poked user's avatar plays the configured poke animation.
class ChatIMPokeAbility final : public CSOAbilityComponent {
public:
    void OnPoke(const std::string& receiverId);
};

/// The WhatsUp action plays as a replay, mirrored when the friend sent it, and pokes its target.
class ChatIMWhatsUpAbility final : public CSOAbilityComponent {
public:
    static constexpr char kWhatsUpAssetId[] = "344953892775342081";

    /// True, having played it, for the WhatsUp action.
    bool TryDoWhatUp(const Ref<ChatEventInfo>& eventInfo, const std::string& targetId);
    void DoAvatarPlayWhatUp(const Ref<ChatEventInfo>& eventInfo, const std::string& targetId);
};

}  // namespace diorama

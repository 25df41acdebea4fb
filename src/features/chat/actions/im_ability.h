#pragma once

#include <string>

#include "base/json.h"
#include "base/routine.h"
#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

struct ServiceResult;

/// The action content of "QX:ActiveAction" and "QX:NotStoredActiveAction".
struct IMActiveAction : Object {
    std::string itemId;  ///< The message item; also the key of the host's loading indicator.
    std::string language;
    std::string filePath;
    std::string actionType;
    std::string operateId;
    std::string conversationType;
    std::string assetId;  ///< The action's catalogue id, or "pokeMessage".
    std::string showName;
    std::string actionDesc;
    std::string thumbPath;
    bool disposable = false;
    std::string groupName;
    std::string nickName;
    std::string profile;
    int count = 0;
    int menuType = 0;  ///< 16 is not acted out.

    FIELDS(itemId, language, filePath, actionType, operateId, conversationType, assetId, showName,
           actionDesc, thumbPath, disposable, groupName, nickName, profile, count, menuType)
};

/// The content of "QX:poke".
struct IMPokeMsg {
    std::string describe;
    std::string isSendReceiver;
    std::string receiver;  ///< The poked user.
    std::string receiverId;
    std::string sender;
    std::string senderId;
    std::string destructTime;
    bool isDestruct = false;

    FIELDS(describe, isSendReceiver, receiver, receiverId, sender, senderId, destructTime,
           isDestruct)
};

/// The content of "QX:PassiveAction": "1" means the friend is here.
struct IMPassiveAction {
    std::string actionType;

    FIELDS(actionType)
};

/// The content of "QX:ActiveActionSynchronize", which the chat does not act out.
struct IMActiveActionSynchronizeMsg {
    std::string assetId;

    FIELDS(assetId)
};

/// The private chat's instant messages, from either side of the open conversation: actions,
/// pokes, the conversation's status and the friend's passive action.
class ChatIMNetIMMsgAbility final : public CSOAbilityComponent {
public:
    static constexpr char kPokeMessage[] = "pokeMessage";
    /// The pid of the animation of a poked avatar.
    static constexpr std::int64_t kPokePid = 603008;

    Routine InteractiveZoneIMReceive(std::string action, Json param, Ref<ServiceResult> result);

    /// Plays an action content (an object or its text); nothing for content that reads as null or
    /// whose menu type is 16.
    void ImPlayEvent(const Json& param, const std::string& senderUid, const std::string& targetId,
                     bool isReplay);
    static Ref<ChatEventInfo> Msg2Info(const IMActiveAction& msg, const std::string& senderId,
                                       const std::string& targetId, bool isReplay);
    /// The receiving side: the friend when the user sent it, else the user.
    std::string GetTargetId(const std::string& senderId) const;
    /// False only for a friend's poke.
    static bool DetectionClickPlayer(const Json& param);
    void FriendOnlineStateChange(const Json& passiveAction);

private:
    void OnActive(bool active) override;
    void OnRemove() override { OnActive(false); }

    void Receive(const Json& message);
};

/// Content as an object: text is parsed, anything else kept; text that is no JSON throws.
Json ContentOf(const Json& content);
/// The same, with null for text that is no JSON.
Json TryContentOf(const Json& content);

}  // namespace diorama

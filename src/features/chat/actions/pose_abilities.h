#pragma once

#include <string>

#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

/// The pair's poses, kept on the device per pair of users: their together pose, or each one's
/// last pose. Restored when the chat opens.
class ChatIMSavePoseAbility final : public CSOAbilityComponent {
public:
    enum class Side { Together, My, Friend };

    /// The key of a side, from the user's and the friend's ids; empty before the start record.
    std::string KeyOf(Side side) const;
    /// A stored event, or null when none is stored or it does not read.
    Ref<ChatEventInfo> ReadPose(Side side) const;

    /// Remembers the current poses; a replay changes nothing.
    void SavePoseData(bool isReplay);
    /// The together pose when one is stored, else each side's own.
    void SetDefaultAnimation();
    bool SetTogether();
    void SetMyServerPose();
    void SetFriendServerPose();

private:
    void ProduceStored(Side side);
};

/// The host's request to undo the pose or emotion that an older message started.
class ChatIMCancelOldMessageAbility final : public CSOAbilityComponent {
public:
    /// The animation the avatars stand in when nothing else plays.
    static constexpr char kDefaultPoseAssetId[] = "203894894882910209";

    /// {"sendUserId", "assetId"}, as an object or its text. Only in the Chat state.
    void CancelOldPoseMessage(const Json& msg);
};

/// The host's request to act out an older message again, for a while.
class ChatIMPlayOnceResumeAbility final : public CSOAbilityComponent {
public:
    /// The message's action content with "sendUserId". Only in the Chat state.
    void AvatarPlayOnceResume(const Json& content);
};

}  // namespace diorama

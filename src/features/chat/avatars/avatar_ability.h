#pragma once

#include "base/connection.h"
#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

struct AvatarInfo;

/// Makes the chat's two avatars, the friend's on the left and the user's on the right, and keeps
/// their records up to date while the chat is active.
class ChatIMAvatarAbility final : public CSOAbilityComponent {
public:
    static constexpr char kFriendName[] = "PrivateChatAvatarFriend";
    static constexpr char kOwnerName[] = "PrivateChatAvatarMe";

    /// For `privateChatId` of the start record.
    void CreateAvatarFriend();
    /// For the signed-in user.
    void CreateAvatarOwner();

    const Ref<CObject>& GetSelfAvatarCObject() const { return ownerCObject_; }
    const Ref<CObject>& GetFriendAvatarCObject() const { return friendCObject_; }

private:
    void OnActive(bool active) override;

    Ref<CObject> CreateAvatarCSO(const std::string& uid, std::string csoName, PrivateTrapSide side);
    void OnUpdateFriend(const Ref<AvatarInfo>& info);

    Ref<CObject> ownerCObject_;
    Ref<CObject> friendCObject_;
    Connection updateFriend_;
};

}  // namespace diorama

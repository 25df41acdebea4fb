/*
 * Creates the two avatar objects of a private chat as children of the chat's entity and holds them
 * for the other abilities. Both creators go through CreateAvatarCSO, which puts the user id in a
 * fresh record and passes it to the builder with the side. While active, the ability listens for
 * friend updates and writes the new asset data into the matching child.
 */
#include "features/chat/avatars/avatar_ability.h"

#include "entity/entity.h"
#include "features/chat/avatars/avatar_builder.h"
#include "features/chat/components.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/users/avatar_info.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

void ChatIMAvatarAbility::CreateAvatarFriend() {
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    const auto info = start ? start->Value() : nullptr;
    // Without a start record the avatar is still made, but with an empty user id, so the record
    // has to be set first.
    friendCObject_ =
        CreateAvatarCSO(info ? info->privateChatId : "", kFriendName, PrivateTrapSide::Left);
}

void ChatIMAvatarAbility::CreateAvatarOwner() {
    ownerCObject_ =
        CreateAvatarCSO(DataCenter::Instance()->MyUserId, kOwnerName, PrivateTrapSide::Right);
}

Ref<CObject> ChatIMAvatarAbility::CreateAvatarCSO(const std::string& uid, std::string csoName,
                                                  PrivateTrapSide side) {
    const auto record = New<SpaceAvatarModel>();
    record->UserId = uid;
    const auto params = cso->GetComp<ChatIMModuleDataComponet>();
    return CSO::CreateWithParent<ChatIMAvatarBuilder>(
        cso, std::move(csoName), {record, side, params ? params->Value() : nullptr});
}

void ChatIMAvatarAbility::OnActive(bool active) {
    if (!active) {
        updateFriend_ = {};
        return;
    }
    updateFriend_ = Messenger::Connect<Ref<AvatarInfo>>(
        MsgType::UpdateFriend, {this, &ChatIMAvatarAbility::OnUpdateFriend});
}

void ChatIMAvatarAbility::OnUpdateFriend(const Ref<AvatarInfo>& info) {
    if (!info || info->uid.empty()) return;
    // The avatar is looked up by user id among the children, so an update about someone who is not
    // in this chat finds none and is dropped.
    const auto avatar = cso->GetChildByKey<AvatarUserIdComponent>(info->uid);
    const auto record = avatar ? avatar->GetComp<AvatarAssetUserInfoComponent>() : nullptr;
    if (record) record->SetValue(info->assetInfo);
}

}  // namespace diorama

/*
 * Fills the gaps in a user's record and makes the display record from it. TryGetAvatarInfo copies
 * the flags, settles the name through GetNickName and then dresses the user. Both of those steps
 * can write to the shared user record, so its other holders see the change.
 */
#include "services/users/user_info.h"

#include <algorithm>

#include "services/data/data_center.h"
#include "services/users/init_actor_data_component.h"

namespace diorama {
namespace {

/// Appends the defaults whose key none of `own` has.
template <class Item, class Key = std::identity>
void AppendMissing(std::vector<Item>& own, const std::vector<Item>& defaults, Key key = {}) {
    for (const Item& item : defaults) {
        // The search covers what was just appended too, so a key repeated in the defaults is added
        // once. With own {a, b} and defaults {b, c, c} the result is {a, b, c}.
        if (std::ranges::find(own, std::invoke(key, item), key) == own.end()) own.push_back(item);
    }
}

RelationType RelationOf(const asset_user_info& user) {
    if (user.is_me == 1) return RelationType::Self;
    const bool friends = user.friends && user.friends->friends_status == 1;
    return friends ? RelationType::OldFriend : RelationType::Stranger;
}

}  // namespace

Ref<asset_user_info> asset_user_info::CreateDefaultInfo() {
    auto user = New<asset_user_info>();
    user->userinfos = New<new_user_info>();
    return user;
}

void asset_user_info::EnsureDressData() {
    if (!userinfos) userinfos = New<new_user_info>();
    const auto record =
        InitActorDataComponent::GetDefaultDressupInfoClass(userinfos->sex == kBoySex);

    // A reference to the user's own field, so the assignment below replaces what the user wears.
    Ref<Equipments>& own = userinfos->dress_data;
    if (!own || own->GetAssetIds().empty()) {
        own = record.property_list;
        own->qx_model = record.qx_model;
        return;
    }

    const Equipments& defaults = *record.property_list;
    // insert leaves a state that the user already has untouched. It also makes sure of the sleep
    // entry, so the next line adds only the items that an existing one lacks.
    for (const auto& state : defaults.dress) own->dress.insert(state);
    AppendMissing(own->dress[kSleepDress].item, defaults.dress.at(kSleepDress).item);
    AppendMissing(own->color_info, defaults.color_info, &ColorProperty::tag);
    AppendMissing(own->clolor_shade_info, defaults.clolor_shade_info, &ColorProperty::tag);
}

Ref<AvatarInfo> asset_user_info::TryGetAvatarInfo() {
    // An id implies a user part, so userinfos needs no further check below.
    if (UserId().empty()) return nullptr;

    auto info = New<AvatarInfo>();
    info->assetInfo = this;
    info->uid = userinfos->userid;
    info->user_space_has_update = user_space_has_update;
    info->name = GetNickName();
    info->isMe = is_me == 1;
    info->newUser = new_user == 1;
    info->unreadFriend = unread_friend == 1;
    info->newfriend = newfriend;
    info->vipType = static_cast<AvatarVipType>(userinfos->vip_type);
    info->isBFF = friends && friends->is_bff == 1;
    info->isBlock = friends && friends->block_status != 0;
    info->sex = userinfos->sex;
    info->avatarUrl = userinfos->profile;
    info->statusInfo = DataCenter::Instance()->GetStatusInfo(info->uid);
    info->relationshipInfo.relationType = RelationOf(*this);
    if (userinfos->status != 0) info->accountState = static_cast<AccountState>(userinfos->status);
    EnsureDressData();
    return info;
}

bool asset_user_info::IsDefaultCloth() const {
    return !userinfos || !userinfos->dress_data ||
           userinfos->dress_data->IsDefaultCloth(userinfos->sex);
}

std::string asset_user_info::GetNickName() {
    if (!userinfos) return "";
    if (userinfos->nickname != kCancelledUserName && friends && !friends->notename.empty()) {
        userinfos->nickname = friends->notename;
    }
    return userinfos->nickname;
}

}  // namespace diorama

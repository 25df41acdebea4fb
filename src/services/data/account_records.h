#pragma once

#include "services/users/user_info.h"

namespace diorama {

/// The signed-in user's account. It holds their cookie and phone number: never log it.
struct DataCenterInitData final : Object {
    std::string userid;
    std::string nickname;
    std::string brief_describe;
    std::string birthday;
    std::string sex;  ///< A decimal integer.
    int vip_type = 0;
    std::int64_t vip_rights_expire_at = 0;  ///< Unix milliseconds.
    int status = 0;                         ///< An AccountState.
    std::string profile;
    std::string apose;
    std::string state_avatar;
    std::string cookie;
    bool need_info = false;
    std::string mobile;
    std::int64_t register_time = 0;
    std::string clotho_id;
    Ref<Equipments> dress_data;
    Ref<asset_user_info> info;

    /// The user's own record: `info`, which is made from the account if it did not come with it.
    Ref<asset_user_info> userInfo();

    FIELDS(userid, nickname, brief_describe, birthday, sex, vip_type, vip_rights_expire_at, status,
           profile, apose, state_avatar, cookie, need_info, mobile, register_time, clotho_id,
           dress_data, info)
};

enum class ModifyFriendsType { Add = 1, Delete, Update, AllUpdate, SuspendedPermanently };

/// The host's notice that friends have changed.
struct ModifyFriends {
    std::optional<std::vector<std::string>> userIds;
    std::optional<ModifyFriendsType> type;
    std::optional<UserList> infos;

    FIELDS(userIds, type, infos)
};

struct VipInfo {
    int vip_type = 0;
    std::int64_t vip_expire_at = 0;
    std::int64_t vip_rights_expire_at = 0;

    FIELDS(vip_type, vip_expire_at, vip_rights_expire_at)
};

struct VipType {
    int vipType = 0;

    FIELDS(vipType)
};

}  // namespace diorama

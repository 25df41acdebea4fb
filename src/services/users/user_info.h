#pragma once

#include <cstdint>

#include "services/users/dress_messages.h"

namespace diorama {

struct AvatarInfo;

/// The nickname that the server gives a cancelled account.
inline constexpr std::string_view kCancelledUserName = "已注销用户";

struct new_user_info final : Object {
    std::string clotho_id;
    Ref<Equipments> dress_data = New<Equipments>();
    std::string nickname;
    int sex = 0;          ///< See kBoySex.
    std::string profile;  ///< The address of their picture.
    std::string userid;
    int vip_type = 0;
    int status = 0;  ///< An AccountState.
    std::int64_t vip_rights_expire_at = 0;

    FIELDS(clotho_id, dress_data, nickname, sex, profile, userid, vip_type, (status, "user_status"),
           vip_rights_expire_at)
};

/// How a user stands to the signed-in one.
struct friend_user_info final : Object {
    std::string friends_userid;
    int is_bff = 0;
    std::int64_t create_at = 0;
    std::int64_t update_at = 0;
    std::string notename;    ///< What the signed-in user calls them.
    int block_status = 0;    ///< Blocked unless 0.
    int friends_status = 0;  ///< Friends if 1.
    int fire_value = 0;
    int re_fire_schedule = 0;
    int re_fire_schedule_total = 0;
    std::string fire_status;
    std::string background_img3d;
    std::int64_t fire_status_update_at = 0;

    FIELDS(friends_userid, is_bff, create_at, update_at, notename, block_status, friends_status,
           fire_value, re_fire_schedule, re_fire_schedule_total, fire_status, background_img3d,
           fire_status_update_at)
};

/// One user, as the host and the server deliver them. The data center and the scenes share each
/// record and change it in place. Either part may be missing.
struct asset_user_info final : Object, BaseMessage {
    bool user_space_has_update = false;
    int is_me = 0;
    Ref<new_user_info> userinfos;
    Ref<friend_user_info> friends;
    int is_new = 0;
    int unread_friend = 0;
    int new_user = 0;
    bool newfriend = false;
    std::int64_t update_at = 0;
    std::string update_version;

    std::optional<EquipmentsParse> equipments;
    float cacheEndTime = 0;  ///< On the frame clock: from then on the record is stale.

    /// A record with a user part and nothing worn.
    static Ref<asset_user_info> CreateDefaultInfo();

    /// Empty without a user part.
    std::string UserId() const { return userinfos ? userinfos->userid : ""; }

    /// Dresses a user who wears nothing in the default look of their sex. Anybody else gets the
    /// role states, sleep clothes and colours of that look which they lack.
    void EnsureDressData();

    /// A new display record, after EnsureDressData; empty without a user id.
    Ref<AvatarInfo> TryGetAvatarInfo();

    bool IsDefaultCloth() const;

    /// The friend's note name if there is one, which from then on is also their `nickname`. A
    /// cancelled account keeps its name.
    std::string GetNickName();

    FIELDS(user_space_has_update, is_me, userinfos, friends, is_new, unread_friend, new_user,
           newfriend, update_at, update_version, (BaseMessage))
};

using UserList = std::vector<Ref<asset_user_info>>;

}  // namespace diorama

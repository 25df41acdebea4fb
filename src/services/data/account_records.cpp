/*
 * Builds the signed-in user's own record from the account when there is none yet, and keeps it in
 * info, so later calls return the same object.
 */
#include "services/data/account_records.h"

#include "base/numbers.h"

namespace diorama {

Ref<asset_user_info> DataCenterInitData::userInfo() {
    if (info) return info;

    info = asset_user_info::CreateDefaultInfo();
    info->is_me = 1;
    new_user_info& user = *info->userinfos;
    user.userid = userid;
    user.nickname = nickname;
    user.dress_data = dress_data;
    // Text that is no integer gives 0.
    user.sex = ParseNumber<int>(sex).value_or(0);
    user.clotho_id = clotho_id;
    user.profile = profile;
    user.vip_type = vip_type;
    user.status = status;
    return info;
}

}  // namespace diorama

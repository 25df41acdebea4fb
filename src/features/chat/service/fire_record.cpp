/*
 * Builds a friendship record from a user's friend data and writes a timestamped line about such a
 * record to the debug panel.
 */
#include "features/chat/service/fire_record.h"

#include <fmt/format.h>

#include "engine/platform/clock.h"
#include "entity/ui/cso_ui.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"
#include "widgets/debug/debug_ui_panel.h"

namespace diorama {

Ref<FireInfoModel> FireRecord::FromUser(const Ref<asset_user_info>& user) {
    if (!user || !user->friends) return nullptr;
    const friend_user_info& friends = *user->friends;
    const auto model = New<FireInfoModel>();
    model->FireValue = friends.fire_value;
    model->ReFireSchedule = friends.re_fire_schedule;
    model->ReFireScheduleTotal = friends.re_fire_schedule_total;
    model->FireStatus = friends.fire_status;
    model->BackgroundImg3dAssetId = friends.background_img3d;
    model->FireStatusUpdateAt = friends.fire_status_update_at;
    model->FriendUserId = friends.friends_userid;
    return model;
}

void FireRecord::AppendDebugLine(std::string_view what, const FireInfoModel* model) {
    // Without an open panel the call ends here, before the clock is read or text formatted.
    const auto consoles = MyApp::UI()->Get<DebugUIPanel>();
    if (consoles.empty()) return;
    const DateTime now = engine::Time::LocalNow();
    // The bracket is left open for `what` to close: at 9:05:07, "] sent " gives "[09:05:07] sent
    // ", and a record's status follows directly.
    std::string line = fmt::format("[{:02}:{:02}:{:02}{}", now.hour, now.minute, now.second, what);
    if (model) {
        line += fmt::format("{} , 当前的背景ID为：{}", model->FireStatus,
                            model->BackgroundImg3dAssetId);
    }
    // With several panels open, only the first gets the line.
    consoles.front()->SetText(line);
}

}  // namespace diorama

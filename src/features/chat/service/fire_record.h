#pragma once

#include <string_view>

#include "base/ref.h"

namespace diorama {

struct FireInfoModel;
struct asset_user_info;

/// The friendship record as the chat builds it from a friend's user record.
struct FireRecord {
    /// Field by field from its friendship part; null without the user or that part.
    static Ref<FireInfoModel> FromUser(const Ref<asset_user_info>& user);

    /// "[hh:mm:ss" + `what` + "<status> , 当前的背景ID为：<background>", or without a record
    /// "[hh:mm:ss" + `what` alone, for an open developer log panel.
    static void AppendDebugLine(std::string_view what, const FireInfoModel* model);
};

}  // namespace diorama

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/ref.h"

// What the dress-up scene hands between the host page, the avatar and the server.

namespace diorama {

class DressUpUIItemInfo;

/// Goes with every dress change that a card causes, and comes back with the avatar's report of
/// that change, so that the card's spinner can stop.
struct Token {
    std::string cardId;
};

/// The host page's last selection.
struct NativeClickData {
    Ref<DressUpUIItemInfo> assetItem;  ///< Never null.
    int isRemove = 0;                  ///< Non-zero takes the card off.
    int menuId = 0;                    ///< The host's menu of the card.
};

/// Why the server refused an outfit: a list that it leaves out is none. A refused dress is told
/// with a SaveErrorResult.
struct SaveCollocationErrorResult {
    std::optional<std::vector<std::string>> need_buy_vip_items;
    std::optional<std::vector<std::string>> need_buy_items;

    FIELDS(need_buy_vip_items, need_buy_items)
};

}  // namespace diorama

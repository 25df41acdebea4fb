#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace diorama {

/// A line of the host's shopping cart. Two of one sku are the same line.
struct SkuItemCartInfo {
    std::string sku_id;
    int count = 1;
    std::optional<std::vector<std::string>> campaign_ids;

    bool operator==(const SkuItemCartInfo& other) const { return sku_id == other.sku_id; }

    FIELDS(sku_id, count, campaign_ids)
};

/// A line of a finished purchase.
struct ShopOrderInfo {
    int cnt = 0;
    std::string sku_id;
    std::string snapshot_id;

    bool operator==(const ShopOrderInfo& other) const { return sku_id == other.sku_id; }

    FIELDS(cnt, sku_id, snapshot_id)
};

/// An asset with the sku, or the psku, that it is bought as.
struct SkuListItem {
    std::string assetId;
    std::vector<std::string> campaign_ids;
    std::string skuId;
    std::string bSkuId;
    int count = 0;
    bool isVip = false;
    std::vector<std::string> objectIdList;

    const std::string& GetItemId() const { return skuId.empty() ? bSkuId : skuId; }
    std::string_view GetItemType() const;

    FIELDS(assetId, campaign_ids, skuId, bSkuId, count, isVip, objectIdList)
};

struct ConflictInfo {
    std::string item1;
    std::string item2;
    int conflict_type = 0;

    FIELDS(item1, item2, conflict_type)
};

/// Why the server would not save a room or an outfit.
struct SaveErrorResult {
    std::vector<std::string> vip_ids;  ///< Assets that need a membership.
    std::vector<std::string> bag_ids;  ///< Assets that have to be bought.
    std::optional<ConflictInfo> conflict_info;

    FIELDS(vip_ids, bag_ids, conflict_info)
};

}  // namespace diorama

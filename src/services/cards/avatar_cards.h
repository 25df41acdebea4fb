#pragma once

#include "catalog/forward.h"
#include "services/cards/card.h"
#include "services/shop/cart_records.h"
#include "services/users/color_property.h"

// The cards of what an avatar wears and does.

namespace diorama {

/// An outfit that the user has saved.
struct CollocationInfo {
    std::vector<std::string> assetIds;
    std::vector<ColorProperty> colorInfo;
    std::vector<ColorProperty> clolorShadeInfo;

    FIELDS((assetIds, "item"), (colorInfo, "color_info"), (clolorShadeInfo, "clolor_shade_info"))
};

/// A card of the dress-up scene.
class DressUpUIItemInfo final : public BaseUIItemInfo {
public:
    bool needUpdate = false;
    std::optional<ColorProperty> colorInfo;
    std::optional<ColorProperty> colorShadeInfo;
    std::optional<CollocationInfo> collocationInfo;
    std::optional<UIItemActivityInfo> activityInfo;

    bool GetIsSupport() const override;
    static bool CheckAssetIsSupport(std::string_view assetId);

    /// A line for each content of its skus that the user does not own.
    std::vector<SkuListItem> GetSkuInfo() const;

    /// The card's id if it is of that type.
    std::string GetSuitId() const { return IdIf(UICardOrItemType::Suit); }
    std::string GetCollocationId() const { return IdIf(UICardOrItemType::Collocation); }
    std::string GetSkuSuitId() const { return IdIf(UICardOrItemType::Sku); }

    ColorInfo GetColorInfo() const { return {colorInfo, colorShadeInfo}; }

    /// Gives the card of a saved outfit an item for each of its assets. False for any other card.
    bool ParseCollocationInfo();

    FIELDS((needUpdate, "need_update"), (colorInfo, "color_info"),
           (colorShadeInfo, "color_shade_info"), (collocationInfo, "collocation_info"),
           (activityInfo, "activity_info"), (BaseUIItemInfo))

private:
    std::string IdIf(std::string_view type) const { return cardType == type ? cardId : ""; }
};

/// An emoticon of the private chat.
class EmoticonUIItemInfo final : public BaseUIItemInfo {
public:
    bool GetIsSupport() const override;
};

/// A status.
class StateItemInfo final : public BaseUIItemInfo {
public:
    bool GetIsSupport() const override;
};

}  // namespace diorama

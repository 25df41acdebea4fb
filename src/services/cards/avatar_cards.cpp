/*
 * Decides which avatar cards can be shown and turns cards into cart lines or items. Each card
 * class has its own support test, built on the card's type and on lookups in CardAssets. Saved
 * outfits arrive as plain asset ids and get their items from ParseCollocationInfo.
 */
#include "services/cards/avatar_cards.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"
#include "services/cards/card_assets.h"

namespace diorama {

using Kind = UICardOrItemType;

bool DressUpUIItemInfo::GetIsSupport() const {
    if (isFreeLimited || IsFromTheFuture()) return false;
    if (cardType == Kind::Collocation) return true;
    // One unsupported asset rules out the whole suit, whereas the other types below are judged by
    // their first asset alone.
    if (cardType == Kind::Suit) return std::ranges::all_of(GetAssetIds(), &CheckAssetIsSupport);
    return Is({Kind::Free, Kind::Bag, Kind::Disable}) && CheckAssetIsSupport(GetFirstAssetId());
}

bool DressUpUIItemInfo::CheckAssetIsSupport(std::string_view assetId) {
    return CardAssets::HasRowOfType(assetId,
                                    {::Asset::AssetType_Cloth, ::Asset::AssetType_Sticker,
                                     ::Asset::AssetType_Facial, ::Asset::AssetType_FaceOrnament}) &&
           CardAssets::IsUsable(assetId, BusinessType::Global);
}

std::vector<SkuListItem> DressUpUIItemInfo::GetSkuInfo() const {
    std::vector<SkuListItem> lines;
    for (const BaseItemInfo& item : itemList) {
        if (item.itemType != Kind::Sku) continue;
        SkuListItem line{.skuId = item.itemId, .count = 1};
        const CampaignInfo* discount = item.GetDiscountCampaignInfo();
        if (discount && !discount->campaignId.empty()) line.campaign_ids = {discount->campaignId};

        for (const ContentInfo& content : item.contentList) {
            // The line is reused for all contents of the item, so the asset id is set anew each
            // time. A sku with three contents, one of them owned, gives two lines with the same
            // sku id.
            line.assetId = content.IsAsset() ? content.id : "";
            if (!content.isOwn) lines.push_back(line);
        }
    }
    return lines;
}

bool DressUpUIItemInfo::ParseCollocationInfo() {
    if (cardType != Kind::Collocation || !collocationInfo) return false;
    for (const std::string& assetId : collocationInfo->assetIds) {
        // Items are appended to what is there, so this is meant to run once for a card.
        BaseItemInfo& item = itemList.emplace_back();
        item.itemType = Kind::Bag;
        item.contentList.push_back({.id = assetId, .categoryOne = CategoryOne::VirtualAvatar});
    }
    return true;
}

bool EmoticonUIItemInfo::GetIsSupport() const {
    return !isFreeLimited && CheckIsFree() && displayType <= 0 &&
           CardAssets::IsUsable(GetFirstAssetId(), BusinessType::PrivateChat);
}

bool StateItemInfo::GetIsSupport() const {
    // Unlike an emoticon, a status may also be of the Vip type.
    return !isFreeLimited && Is({Kind::Free, Kind::Bag, Kind::Vip}) && displayType <= 0 &&
           CardAssets::HasRowOfType(GetFirstAssetId(), {::Asset::AssetType_Status});
}

}  // namespace diorama

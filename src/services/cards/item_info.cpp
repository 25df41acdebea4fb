/*
 * Answers questions about an item from its contentList and campaignList, changing neither. Each
 * query walks the list afresh, so there is no cached result to keep in step when a list changes.
 */
#include "services/cards/item_info.h"

#include <algorithm>

namespace diorama {

// The comparison is exact and case-sensitive: "Bag" does not match "bag".
bool UICardOrItemType::IsAnyOf(Text type, std::initializer_list<Text> types) {
    return std::ranges::find(types, type) != types.end();
}

bool IsColorBackground(ItemCategory category) {
    using enum ItemCategory;
    return category == FloorColor || category == OutEnvColor || category == LeftWallColor ||
           category == RightWallColor || category == NewFloorColor;
}

std::string BaseItemInfo::GetContentFirstId() const {
    return contentList.empty() ? "" : contentList.front().id;
}

std::string BaseItemInfo::GetContentFirstAssetId() const {
    // Skips audio and custom entries: for an audio "a" followed by an asset "b" this gives "b",
    // while GetContentFirstId gives "a".
    const auto asset = std::ranges::find_if(contentList, &ContentInfo::IsAsset);
    return asset == contentList.end() ? "" : asset->id;
}

CategoryOne BaseItemInfo::GetContentFirstCategoryOne() const {
    return contentList.empty() ? CategoryOne::None : contentList.front().categoryOne;
}

ItemCategory BaseItemInfo::GetContentFirstCategoryThree() const {
    return contentList.empty() ? ItemCategory::None : contentList.front().categoryThree;
}

std::vector<ItemCategory> BaseItemInfo::GetContentAllCategoryThree() const {
    std::vector<ItemCategory> categories;
    // Adds one entry per content of whatever type, so repeats and None stay in and positions match
    // contentList.
    for (const ContentInfo& content : contentList) categories.push_back(content.categoryThree);
    return categories;
}

std::vector<ContentInfo> BaseItemInfo::GetAllAssetContentInfo() const {
    std::vector<ContentInfo> assets;
    std::ranges::copy_if(contentList, std::back_inserter(assets), &ContentInfo::IsAsset);
    return assets;
}

std::vector<std::string> BaseItemInfo::GetAllAssetIds() const {
    std::vector<std::string> ids;
    for (const ContentInfo& content : contentList) {
        // The search keeps ids in order of first appearance: b, a, b gives b, a.
        if (content.IsAsset() && std::ranges::find(ids, content.id) == ids.end()) {
            ids.push_back(content.id);
        }
    }
    return ids;
}

std::vector<std::string> BaseItemInfo::GetAllNotOwnAssetID() const {
    std::vector<std::string> ids;
    for (const ContentInfo& content : contentList) {
        if (content.IsAsset() && !content.isOwn) ids.push_back(content.id);
    }
    return ids;
}

bool BaseItemInfo::CheckIsOwn() const {
    // Without the any_of, an item with no assets would count as owned, since none of them is
    // missing.
    return std::ranges::any_of(contentList, &ContentInfo::IsAsset) && GetAllNotOwnAssetID().empty();
}

OrderedMap<std::string, int> BaseItemInfo::GetOwnCountOfNotReuse() const {
    OrderedMap<std::string, int> counts;
    for (const ContentInfo& content : contentList) {
        // If an id occurs twice, the later content's ownNum replaces the earlier one; the two are
        // not added.
        if (content.useType == ItemUseType::UserTypeNotReuse) counts[content.id] = content.ownNum;
    }
    return counts;
}

const CampaignInfo* BaseItemInfo::GetDiscountCampaignInfo() const {
    const auto found = std::ranges::find(campaignList, CampaginType::Discount, &CampaignInfo::type);
    // Points into campaignList, so it holds only until that list changes or the item goes.
    return found == campaignList.end() ? nullptr : &*found;
}

}  // namespace diorama

/*
 * Answers questions about a card by walking its items and their contents afresh on each call, so
 * the answers follow any change to itemList. Three helpers do most of the work: one joins id
 * lists, one gathers distinct field values, and one finds a content. The getters for a first id or
 * type take the front of such a list and give an empty string when there is none.
 */
#include "services/cards/card.h"

#include <algorithm>

namespace diorama {
namespace {

using Ids = BaseUIItemInfo::Ids;
using Items = std::vector<BaseItemInfo>;
using Kind = UICardOrItemType;

constexpr std::int64_t kPriceUnitsPerCoin = 10'000;

void AddSaturating(std::int64_t& total, std::int64_t price) {
    // On overflow the builtin leaves a wrapped sum in total, which is then replaced. Both numbers
    // must have the same sign for that to happen, so the sign of price tells which limit was
    // passed: INT64_MAX plus 1 stays INT64_MAX.
    if (__builtin_add_overflow(total, price, &total)) total = price > 0 ? INT64_MAX : INT64_MIN;
}

std::string FirstOf(const Ids& ids) {
    return ids.empty() ? "" : ids.front();
}

Ids Concatenate(const Items& items, Ids (BaseItemInfo::*idsOf)() const) {
    Ids all;
    // Keeps item order and repeated ids, unlike Distinct.
    for (const BaseItemInfo& item : items) std::ranges::move((item.*idsOf)(), back_inserter(all));
    return all;
}

/// The values that `field` has among the items of one type, or of all.
Ids Distinct(const Items& items, std::string BaseItemInfo::* field,
             std::optional<std::string_view> itemType = std::nullopt) {
    Ids values;
    for (const BaseItemInfo& item : items) {
        if (itemType && item.itemType != *itemType) continue;
        // The values stay in the order of first appearance: Sku, PSku, Sku gives Sku, PSku. An
        // empty value is listed like any other.
        if (std::ranges::find(values, item.*field) == values.end()) values.push_back(item.*field);
    }
    return values;
}

/// The content with that id, or else simply the first.
auto* FindContent(auto& items, std::optional<std::string_view> id = std::nullopt) {
    using Pointer = decltype(&items.front().contentList.front());
    for (auto& item : items) {
        for (auto& content : item.contentList) {
            const bool counts = content.IsAsset() || content.type == ItemIdType::Audio;
            // With an id given, only an exact match will do, and a miss gives null rather than the
            // first content.
            if (counts && !content.id.empty() && (!id || content.id == *id)) return &content;
        }
    }
    // A null pointer, const or not according to `items`, which is what lets SetFristItemIsNew
    // write through the result.
    return Pointer();
}

}  // namespace

std::optional<CardPrice> BaseUIItemInfo::TryGetPrice() const {
    if (!Is({Kind::OfficialSpace, Kind::Sku, Kind::EffectGiftSku, Kind::DiyGiftSku})) return {};

    CardPrice total;
    for (const BaseItemInfo& item : itemList) {
        const CampaignInfo* discount = item.GetDiscountCampaignInfo();
        // A discount's price replaces the item's price and is not subtracted from it.
        const std::int64_t price = discount ? discount->price : item.price;
        if (item.itemType == Kind::Sku) AddSaturating(total.coins, price);
        // Items of other types add nothing, so a card of a priced kind without such items costs 0
        // and 0 instead of having no price.
        if (Kind::IsAnyOf(item.itemType, {Kind::PSku, Kind::EffectGiftSku, Kind::DiyGiftSku})) {
            AddSaturating(total.points, price);
        }
    }
    // Divided once, after summing, so that fractions of a coin add up: 15,000 and 9,000 make
    // 24,000 and thus 2 coins, where rounding each item would give 1. Points are not scaled.
    total.coins /= kPriceUnitsPerCoin;
    return total;
}

const CampaignInfo* BaseUIItemInfo::GetDiscountCampaignInfo() const {
    for (const BaseItemInfo& item : itemList) {
        // The first item with a discount decides, though TryGetPrice applies each item's own.
        if (const CampaignInfo* discount = item.GetDiscountCampaignInfo()) return discount;
    }
    return nullptr;
}

Ids BaseUIItemInfo::GetTotalCampaignIds() const {
    Ids ids;
    for (const BaseItemInfo& item : itemList) {
        for (const CampaignInfo& campaign : item.campaignList) {
            // An id shared by several items is listed once for each.
            if (!campaign.campaignId.empty()) ids.push_back(campaign.campaignId);
        }
    }
    return ids;
}

Ids BaseUIItemInfo::GetAssetIds() const {
    return Concatenate(itemList, &BaseItemInfo::GetAllAssetIds);
}

Ids BaseUIItemInfo::GetAllNotOwnAssetIds() const {
    return Concatenate(itemList, &BaseItemInfo::GetAllNotOwnAssetID);
}

std::string BaseUIItemInfo::GetTargetIndexAssetId(int index) const {
    const Ids ids = GetAssetIds();
    return index >= 0 && index < std::ssize(ids) ? ids[index] : "";
}

std::string BaseUIItemInfo::GetFirstAssetId() const {
    if (cardType == Kind::UserSpace) return cardId;
    const ContentInfo* first = GetFristContentInfo();
    return first ? first->id : "";
}

const ContentInfo* BaseUIItemInfo::GetFristContentInfo() const {
    // The result may lie in a later item if the first has no content that counts.
    return FindContent(itemList);
}

const ContentInfo* BaseUIItemInfo::GetContentInfoByAssetId(std::string_view assetId) const {
    return FindContent(itemList, assetId);
}

ItemUseType BaseUIItemInfo::GetFristItemUseType() const {
    const ContentInfo* first = GetFristContentInfo();
    return first ? first->useType : ItemUseType::None;
}

bool BaseUIItemInfo::GetFristItemIsNew() const {
    const ContentInfo* first = GetFristContentInfo();
    return first && first->isNew;
}

void BaseUIItemInfo::SetFristItemIsNew(bool isNew) {
    // Changes the content inside itemList itself, and does nothing if none counts.
    if (ContentInfo* first = FindContent(itemList)) first->isNew = isNew;
}

Ids BaseUIItemInfo::GetItemTypes() const {
    return Distinct(itemList, &BaseItemInfo::itemType);
}

Ids BaseUIItemInfo::GetItemIdsByItemType(std::string_view itemType) const {
    return Distinct(itemList, &BaseItemInfo::itemId, itemType);
}

Ids BaseUIItemInfo::GetItemSnapShotIdsByItemType(std::string_view itemType) const {
    return Distinct(itemList, &BaseItemInfo::snapshotId, itemType);
}

std::string BaseUIItemInfo::GetFirstGiftSkuId(std::string_view itemType) const {
    return FirstOf(GetItemIdsByItemType(itemType));
}

std::string BaseUIItemInfo::GetFirstSkuSnapshotId(std::string_view itemType) const {
    return FirstOf(GetItemSnapShotIdsByItemType(itemType));
}

std::string BaseUIItemInfo::GetFirstItemCategoryOne() const {
    return FirstOf(GetItemTypes());
}

ItemCategory BaseUIItemInfo::GetCategoryThree() const {
    // Looks at the first item only, whatever the later ones hold.
    return itemList.empty() ? ItemCategory::None : itemList.front().GetContentFirstCategoryThree();
}

std::vector<std::vector<GiftOfficialInfo>> BaseUIItemInfo::GetItemOfficialInfoByItemType() const {
    std::vector<std::vector<GiftOfficialInfo>> lists;
    // Items without official infos add an empty list, so positions match those in itemList.
    for (const BaseItemInfo& item : itemList) lists.push_back(item.giftOfficialList);
    return lists;
}

const GiftOfficialInfo* BaseUIItemInfo::GetOfficialInfo() const {
    if (itemList.empty() || itemList.front().giftOfficialList.empty()) return nullptr;
    return &itemList.front().giftOfficialList.front();
}

std::vector<UIItemTag> BaseUIItemInfo::GetNeedShowTags() const {
    const auto tag = std::ranges::find(tags, TagPostionType::LeftTop, &UIItemTag::pos);
    if (tag == tags.end()) return {};
    return {*tag};
}

bool BaseUIItemInfo::CheckIsAlreadyOwned() const {
    // A single content that is not owned makes this false. Items without contents do not count
    // against it, so an empty card passes as owned.
    return std::ranges::all_of(itemList, [](const BaseItemInfo& item) {
        return std::ranges::all_of(item.contentList, &ContentInfo::isOwn);
    });
}

}  // namespace diorama

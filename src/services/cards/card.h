#pragma once

#include "services/cards/item_info.h"

namespace diorama {

enum class SuitType { None, Sku, Vip, Free };

enum class TagPostionType { UnKnown, LeftTop, RightTop, LeftBottom, RightBottom, CenterBottom };

/// A label on a card's edge.
struct UIItemTag {
    TagPostionType pos = TagPostionType::UnKnown;
    std::string iconPath;
    std::string showNameKey;
    std::string backgroundColor;
    std::string textColor;
    std::int64_t endTime = 0;
    int tagShowType = 0;

    bool CheckTypeIsImage() const { return tagShowType == 1; }

    FIELDS(pos, (iconPath, "icon_path"), (showNameKey, "show_name_key"),
           (backgroundColor, "background_color"), (textColor, "text_color"), (endTime, "end_time"),
           (tagShowType, "tag_show_type"))
};

struct UIItemActivityInfo {
    int activityType = 0;
    std::string activityId;
    std::string activityURL;

    FIELDS((activityType, "activity_type"), (activityId, "activity_id"),
           (activityURL, "activity_url"))
};

struct CardPrice {
    std::int64_t coins = 0;  ///< Whole coins, rounded down.
    std::int64_t points = 0;

    bool operator==(const CardPrice&) const = default;
};

/// Something that a picker offers, as the server describes it. Each picker has a class of its own,
/// which knows whether this build can show the card.
///
/// An id that is not there is "". A returned pointer is null if there is no such thing, and lasts
/// until `itemList` changes.
class BaseUIItemInfo : public Object {
public:
    using Ids = std::vector<std::string>;

    std::string cardId;
    std::string cardType;   ///< A UICardOrItemType.
    std::string thumbPath;  ///< Below the image domain.
    std::string showName;
    int vipType = 0;  ///< The membership that it needs.
    bool isFreeLimited = false;
    std::int64_t fixedOfflineTime = 0;
    bool showDetail = false;
    std::vector<UIItemTag> tags;
    std::vector<BaseItemInfo> itemList;
    int displayType = 0;  ///< Pickers show only 0.
    SuitType suitType = SuitType::None;
    int withBag = 0;
    std::string cdnDomain;
    int minGrowthLevel = 0;

    virtual bool GetIsSupport() const = 0;

    /// With the discounts taken off. Nothing for a kind of card that is not for sale.
    std::optional<CardPrice> TryGetPrice() const;
    const CampaignInfo* GetDiscountCampaignInfo() const;
    Ids GetTotalCampaignIds() const;

    // Assets

    Ids GetAssetIds() const;
    Ids GetAllNotOwnAssetIds() const;
    std::string GetTargetIndexAssetId(int index) const;

    /// That of the first content. A user's space is its own asset, under the card's id.
    std::string GetFirstAssetId() const;

    // Contents. Custom ones, and those without an id, do not count.

    const ContentInfo* GetFristContentInfo() const;
    const ContentInfo* GetContentInfoByAssetId(std::string_view assetId) const;
    ItemUseType GetFristItemUseType() const;
    bool GetFristItemIsNew() const;
    void SetFristItemIsNew(bool isNew);

    // Items. A list has each value once.

    Ids GetItemTypes() const;
    Ids GetItemIdsByItemType(std::string_view itemType) const;
    Ids GetItemSnapShotIdsByItemType(std::string_view itemType) const;
    std::string GetFirstSkuId() const { return GetFirstGiftSkuId(UICardOrItemType::Sku); }
    std::string GetFirstPSkuId() const { return GetFirstGiftSkuId(UICardOrItemType::PSku); }
    std::string GetFirstGiftSkuId(std::string_view itemType) const;
    std::string GetFirstSkuSnapshotId(std::string_view itemType) const;

    /// The first item's type.
    std::string GetFirstItemCategoryOne() const;
    ItemCategory GetFirstItemCategoryThree() const { return GetCategoryThree(); }
    ItemCategory GetCategoryThree() const;

    /// One list an item.
    std::vector<std::vector<GiftOfficialInfo>> GetItemOfficialInfoByItemType() const;
    const GiftOfficialInfo* GetOfficialInfo() const;

    /// The first tag at the top left, or none.
    std::vector<UIItemTag> GetNeedShowTags() const;

    bool CheckIsColorBg() const { return IsColorBackground(GetCategoryThree()); }
    virtual bool CheckIsPoster() const { return false; }
    bool CheckIsAlreadyOwned() const;
    bool CheckIsFree() const { return Is({UICardOrItemType::Free, UICardOrItemType::Bag}); }
    bool CheckIsGoods() const { return Is({UICardOrItemType::PSku, UICardOrItemType::Sku}); }
    bool CheckIsVip() const { return vipType > 0; }
    bool CheckIsShowDetail() const { return showDetail; }

    bool Is(std::initializer_list<std::string_view> cardTypes) const {
        return UICardOrItemType::IsAnyOf(cardType, cardTypes);
    }

    FIELDS((cardId, "card_id"), (cardType, "card_type"), (thumbPath, "thumb_path"),
           (showName, "show_name"), (vipType, "vip_type"), (isFreeLimited, "is_free_limited"),
           (fixedOfflineTime, "fixed_offline_time"), (showDetail, "show_detail"), tags,
           (itemList, "item_list"), (displayType, "display_type"), (suitType, "suit_type"),
           (withBag, "with_bag"), (cdnDomain, "cdn_domain"), (minGrowthLevel, "min_growth_level"))

protected:
    /// Whether it needs a membership, or a way of display, that this build does not know.
    bool IsFromTheFuture() const { return vipType > 1 || displayType > 0; }
};

struct UIItemInfoHelper {
    /// A local card of one item with one asset.
    template <std::derived_from<BaseUIItemInfo> Card>
    static Ref<Card> CreateCard(std::string_view cardType, std::string_view cardId,
                                std::string_view assetId, std::string_view thumbPath = {}) {
        auto card = New<Card>();
        card->cardType = cardType;
        card->cardId = cardId;
        card->thumbPath = thumbPath;
        card->itemList.emplace_back().contentList.emplace_back().id = assetId;
        return card;
    }
};

}  // namespace diorama

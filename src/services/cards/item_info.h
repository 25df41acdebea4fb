#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

// The inside of a card: its items, and each item's contents.

namespace diorama {

/// The words that serve both as types of cards and as types of items.
struct UICardOrItemType {
    using Text = std::string_view;
    static constexpr Text None = "None";
    static constexpr Text Free = "free";
    static constexpr Text Bag = "bag";
    static constexpr Text Vip = "vip";
    static constexpr Text Sku = "sku";
    static constexpr Text Suit = "suit";
    static constexpr Text Ship = "ship";
    static constexpr Text Collocation = "collocation";
    static constexpr Text UserSpace = "user_space";
    static constexpr Text OfficialSpace = "official_space";
    static constexpr Text Disable = "disable";
    static constexpr Text U3DCustom = "u3dCustom";  ///< Made here, not by the server.
    static constexpr Text PSku = "psku";
    static constexpr Text Bgm = "bgm";
    static constexpr Text EffectGiftSku = "effect_gift_sku";
    static constexpr Text DiyGiftSku = "diy_gift_sku";
    static constexpr Text BagGift = "bag_gift";
    static constexpr Text UserGift = "user_gift";
    static constexpr Text InUseFurniture = "in_use_furniture";

    static bool IsAnyOf(Text type, std::initializer_list<Text> types);
};

enum class ItemIdType { Asset = 0, Audio = 1, Custom = 99 };

enum class ItemUseType { UseTypeApply = 0, UserTypeNotReuse = 1, UserTypeWithState = 2, None = 9 };

enum class CategoryOne {
    None = 0,
    VirtualAvatar = 10,
    Motion = 12,
    Item = 13,
    ExteriorScene = 14,
    Sound = 15,
    Hardware = 16,
    Photo = 17,
    CubeSpace = 18,
    Vehicle = 19,
};

/// The server's third-level categories, and with short numbers those of cards that are made here.
enum class ItemCategory {
    None = 0,
    FloorColor = 111,
    WallColor = 222,
    OutEnvColor = 333,
    SpaceAdd = 444,
    KnapsackDefaultItem = 445,
    LeftWallColor = 555,
    RightWallColor = 666,
    NewFloorColor = 777,
    CubeColor = 888,
    GroundLDColor = 990,
    GroundRDColor = 991,
    GroundRUColor = 992,
    GroundLUColor = 993,
    GpSpaceAdd = 999,
    Dress = 1000,
    RoomSlot = 1111,
    Container = 2222,
    Ornament = 1301001,
    Furniture = 1302001,
    HangingObject = 1303001,
    Carpet = 1304001,
    InteractiveProp = 1305001,
    Light = 1401001,
    ExternalEnviorment = 1402001,
    Weather = 1403001,
    TerrainStyle = 1405001,
    YardStyle = 1408001,
    BackgroundMusic = 1501001,
    LeftWall = 1601001,
    RightWall = 1601002,
    Wall = 1601003,
    Ground = 1602000,
    NewFloor = 1602001,
    Floor = 1602002,
    GroundLU = 1602003,
    GroundLD = 1602004,
    GroundRU = 1602005,
    GroundRD = 1602006,
    HighWay = 2101001,
    Bridge = 2101002,
    GreenVegetation = 2102001,
    OutDoorInstanllation = 2103001,
    CenterArea = 2104001,
};

/// Whether the category stands for a plain colour of a floor, a wall or the background.
bool IsColorBackground(ItemCategory category);

/// One asset, audio track or custom entry, and what the user has of it.
struct ContentInfo {
    struct Tag {
        std::string substance;
        int disposable = 0;

        FIELDS(substance, disposable)
    };

    std::string id;
    ItemIdType type = ItemIdType::Asset;
    CategoryOne categoryOne = CategoryOne::None;
    ItemCategory categoryThree = ItemCategory::None;
    ItemUseType useType = ItemUseType::None;
    int haveNumLimit = 0;  ///< How many a user may own.
    int standardNum = 1;   ///< How many one purchase gives.
    bool isOwn = false;
    int ownNum = 0;
    int useNumLimit = 0;  ///< How many may be placed.
    bool isNew = false;
    std::optional<Tag> tag;
    std::string bgmUrl;

    bool IsAsset() const { return type == ItemIdType::Asset; }
    bool IsCategoryMatch(int category) const {
        return category == static_cast<int>(categoryOne) ||
               category == static_cast<int>(categoryThree);
    }

    FIELDS(id, type, (categoryOne, "category_one"), (categoryThree, "category_three"),
           (useType, "use_type"), (haveNumLimit, "have_num_limit"), (standardNum, "standard_num"),
           (isOwn, "is_own"), (ownNum, "own_num"), (useNumLimit, "use_num_limit"),
           (isNew, "is_new"), tag, (bgmUrl, "bgm_url"))
};

enum class CampaginType { None, Discount };

struct CampaignInfo {
    CampaginType type = CampaginType::None;
    std::string campaignId;
    int discountPercent = 0;
    std::int64_t endMilliseconds = 0;
    std::int64_t price = 0;  ///< After the discount.

    /// In Unix seconds.
    std::int64_t CampaignEndTime() const { return endMilliseconds / 1000; }

    FIELDS(type, (campaignId, "campaign_id"), (discountPercent, "discount_percent"),
           (endMilliseconds, "campaign_end_time"), price)
};

/// A ready-made picture and greeting for a gift.
struct GiftOfficialInfo {
    int OfficialConfId = 0;
    std::string OfficialGiveWords;
    std::string OfficialIconThumbPath;
    std::string OfficialThumbPath;
    bool IsDdefaultRecommend = false;

    FIELDS((OfficialConfId, "official_conf_id"), (OfficialGiveWords, "official_give_words"),
           (OfficialIconThumbPath, "official_icon_thumb_path"),
           (OfficialThumbPath, "official_thumb_path"),
           (IsDdefaultRecommend, "is_default_recommend"))
};

/// What is bought or given as one. An id that is not there is "".
struct BaseItemInfo {
    std::string itemType;  ///< A UICardOrItemType.
    std::string itemId;
    std::string snapshotId;  ///< Of its price.
    std::string previewAssetId;
    int maxBuyNum = 0;
    std::int64_t price = 0;  ///< In points, or for a "sku" in ten-thousandths of a coin.
    std::vector<CampaignInfo> campaignList;
    std::vector<ContentInfo> contentList;
    std::vector<GiftOfficialInfo> giftOfficialList;
    OrderedMap<std::string, Json> giftExtra;

    bool GetIsVip() const { return itemType == UICardOrItemType::Vip; }

    std::string GetContentFirstId() const;
    std::string GetContentFirstAssetId() const;
    CategoryOne GetContentFirstCategoryOne() const;
    ItemCategory GetContentFirstCategoryThree() const;
    std::vector<ItemCategory> GetContentAllCategoryThree() const;

    std::vector<ContentInfo> GetAllAssetContentInfo() const;

    /// Each once.
    std::vector<std::string> GetAllAssetIds() const;
    std::vector<std::string> GetAllNotOwnAssetID() const;

    /// Whether it has assets, and the user owns them all.
    bool CheckIsOwn() const;

    /// How many the user owns of each content that can be placed only once a piece.
    OrderedMap<std::string, int> GetOwnCountOfNotReuse() const;

    /// Null without a discount.
    const CampaignInfo* GetDiscountCampaignInfo() const;

    FIELDS((itemType, "item_type"), (itemId, "item_id"), (snapshotId, "snapshot_id"),
           (previewAssetId, "preview_asset_id"), (maxBuyNum, "max_buy_num"), price,
           (campaignList, "campaign_list"), (contentList, "content_list"),
           (giftOfficialList, "gift_official_list"), (giftExtra, "gift_extra"))
};

}  // namespace diorama

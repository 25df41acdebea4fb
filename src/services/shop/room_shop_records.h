/*
 * Describes menus, goods for sale, owned items and cart lines as plain records with a few derived
 * answers. FIELDS names the members that take part in conversion; a member left out of it is
 * working data for the running app. UIItemDataBase carries what items share, and ShopItemDataBase
 * adds price, limit and campaigns. ShopItemUIItem builds on that for goods on sale, and
 * AssetUIItem for items with individual pieces. Shared code asks through the virtual Category()
 * and CheckIsPoster(), since the derived classes answer differently.
 */
#pragma once

#include "engine/canvas/forward.h"
#include "services/cards/space_cards.h"
#include "services/menus/space_menu.h"

/// The records of the room shop's older protocol, in which an item stands where pickers now have
/// a card.
namespace diorama::RoomShop {

using Ids = std::vector<std::string>;

// The numbers are explicit and leave a gap, so a new name needs its own number too.
enum class SpacePurchaseSate { Success = 0, UnKnow = 1, SnapShotIdError = 5 };
enum class PriceType { PavraCoin, Point };

/// A line of the purchase of a space.
struct SpaceInfo {
    std::string sku_id;
    int cnt = 0;
    std::string snapshot_id;

    FIELDS(sku_id, cnt, snapshot_id)
};

struct SpacePruchaseMsg {
    std::vector<SpaceInfo> order_info;

    FIELDS(order_info)
};

/// The cart's line of a psku.
struct BSkuItemCartInfo {
    std::string bSkuId;
    int count = 0;
    // Like `assetid`, this stays out of FIELDS and so is not part of the converted line.
    Ids objectIdList;
    std::string assetid;

    FIELDS(bSkuId, count)
};

struct SkuListItem1 {
    std::string skuId;
    int count = 0;
    std::string campaign_id;
    std::string assetId;
    Ids campaign_ids;
    bool isVip = false;

    FIELDS(skuId, count, campaign_id, assetId, campaign_ids, isVip)
};

struct ShopCartItem {
    SkuListItem1 skuItem;
    std::string assetId;

    FIELDS(skuItem, assetId)
};

// The purchase limit of one sku. With a limit of 10 and 7 owned there is room for 3: a
// standard_num of 3 still fits, one of 4 reaches the maximum. The subtraction is done in 128 bits,
// so extreme counts cannot overflow it.
struct ItemCountDetail {
    std::string sku_id;
    std::int64_t have_num_limit = 0;
    std::int64_t own_count = 0;
    std::int64_t standard_num = 0;

    /// Whether one more purchase would pass the limit.
    bool CheckReachMaximum() const { return __int128{have_num_limit} - own_count < standard_num; }

    FIELDS(sku_id, have_num_limit, own_count, standard_num)
};

struct ActivityInfos {
    std::string goodsId;
    int activityType = 0;
    std::string activityUrl;
    // This and the two members below are not in FIELDS; code has to fill them in.
    int count = 0;
    std::string assetId;
    Ids objectIdList;

    FIELDS(goodsId, activityType, activityUrl)
};

struct ItemShopPanelInfo {
    int menuId = 0;

    FIELDS(menuId)
};

// A node of the shop's menu tree. The converted data holds the children only, so `parent` and
// `toggel` have to be set afterwards.
struct ShopListItem final : Object, MenuBaseItem {
    std::vector<Ref<ShopListItem>> child_list;
    // Weak, because the parent owns its children through child_list; a strong reference back would
    // keep the whole tree alive for ever.
    Weak<ShopListItem> parent;
    // Does not keep the toggle alive, so it must be locked and tested before use.
    Weak<engine::Toggle> toggel;

    FIELDS((menuId, "id"), child_list, (MenuBaseItem))
};

struct ShopPanelMenuMsg {
    std::string cdn_domain;
    std::vector<Ref<ShopListItem>> list;

    FIELDS(cdn_domain, list)
};

class UIItemDataBase : public Object {
public:
    ItemCategory category = ItemCategory::None;
    std::string thumb_path;
    std::string min_uv;  ///< The lowest version of the app that can show it; may be empty.
    bool is_vip = false;
    bool IsNew = false;

    virtual ItemCategory Category() const { return category; }
    virtual bool CheckIsPoster() const { return false; }
    // Asks Category() rather than the field, so an override that takes the category from a file
    // counts here too.
    bool CheckIsColorBg() const { return IsColorBackground(Category()); }

    /// Throws Error if `min_uv` is no version.
    bool GetIsSupport() const;

    FIELDS(category, thumb_path, min_uv, is_vip, (IsNew, "is_new"))
};

struct UIItemCampaign {
    // The campaign type that CheckIsHaveDiscount looks for.
    static constexpr int kDiscount = 1;

    int type = 0;
    std::string campaign_id;
    int discount_percent = 0;
    std::int64_t campaign_end_time = 0;
    int price = 0;

    FIELDS(type, campaign_id, discount_percent, campaign_end_time, price)
};

class ShopItemDataBase : public UIItemDataBase {
public:
    // The defaults of this and the next two members describe an item that can be bought once: 1
    // allowed, 0 owned, 1 per purchase.
    int have_num_limit = 1;
    int own_count = 0;
    int standard_num = 1;
    PriceType price_type = PriceType::PavraCoin;
    std::string goods_id;
    double price = 0;
    double origin_price = 0;
    std::vector<UIItemTag> tags;
    std::vector<UIItemCampaign> campaign_list;

    bool CheckIsHaveDiscount() const;

    /// Each id with a comma before it.
    std::string GetAllCampaignID() const;

    FIELDS(have_num_limit, own_count, standard_num, price_type, goods_id, price, origin_price, tags,
           campaign_list, (UIItemDataBase))
};

struct ShopItemAssetInfo {
    std::string path;
    ItemCategory category_three = ItemCategory::None;

    FIELDS(path, category_three)
};

class ShopItemUIItem final : public ShopItemDataBase {
public:
    std::string sku_id;
    std::string snapshot_id;
    std::int64_t fixed_offline_time = 0;
    std::string preview_model_file_path;
    // The first entry serves as the stand-by for a missing preview path and, whenever there is
    // one, decides the category.
    OrderedMap<std::string, ShopItemAssetInfo> file_path_list;

    // Goods on sale have no asset id of their own and use the inherited goods_id, whereas
    // AssetUIItem has a separate field.
    const std::string& asset_id() const { return goods_id; }

    /// The preview's, or else the first file's.
    std::string file_path() const;

    /// The first file's, if there is one.
    ItemCategory Category() const override;

    // With a limit of 10 and 7 owned, a count of 3 still fits and gives false; 4 gives true.
    bool CheckNextReachMaximum(int currentCount) const { return Room() < currentCount; }
    // Counts whole purchases: room for 3 at 2 per purchase gives 1, as the division drops the
    // rest. A standard_num of 0 gives 0 instead of dividing by zero.
    std::int64_t GetMaxBuyShoppingCount() const { return standard_num ? Room() / standard_num : 0; }

    FIELDS(sku_id, snapshot_id, fixed_offline_time, preview_model_file_path, file_path_list,
           (ShopItemDataBase))

private:
    // How many more may be owned; negative if the user has more than the limit. Widening before
    // the subtraction keeps it from overflowing an int.
    std::int64_t Room() const { return std::int64_t{have_num_limit} - own_count; }
};

struct ShopCategoryAssetListMsg {
    int menuId = 0;
    std::int64_t last_id = 0;
    std::string cdn_domain;
    std::vector<Ref<ShopItemUIItem>> asset_list;

    FIELDS((menuId, "menu_id"), last_id, cdn_domain, asset_list)
};

class SpaceAssetUIItem final : public UIItemDataBase {
public:
    std::string item_id;
    std::string item_type;
    std::int64_t update_at = 0;
    std::string group_id;

    FIELDS(item_id, item_type, update_at, group_id, (UIItemDataBase))
};

struct StyleAssetItem {
    std::string sku_id;
    std::string asset_id;
    int have_num_limit = 0;
    bool is_initial_send = false;
    int own_count = 0;
    std::string show_name;

    FIELDS(sku_id, asset_id, have_num_limit, is_initial_send, own_count, show_name)
};

/// One piece of an item that the user owns.
struct UIItemInfo {
    std::string object_id;

    FIELDS(object_id)
};

// An item whose pieces have ids of their own. The item_type decides what kind it is and what
// item_id means, while asset_object_ and objectIdSet together give the pieces left to place.
class AssetUIItem final : public ShopItemDataBase {
public:
    using IdSet = OrderedSet<std::string>;

    struct Remainder {
        int count = 0;
        std::string objectId;  ///< The next piece to place; empty if there is none.
    };

    std::string item_type;
    std::string item_id;
    int biz_type = 0;
    int used = 0;
    int receive_type = 0;
    ItemUseType use_type{};
    std::vector<StyleAssetItem> item_list;
    std::string asset_id;
    std::string file_path;
    std::optional<RoomUIItemTag> tag;
    // Ids of the item's pieces, from which RemainCount and GetOneObjectId choose. SetAssetObject
    // empties it, so it has to be filled again after the pieces change.
    IdSet objectIdSet;
    std::string CacheObjectId;

    const std::vector<UIItemInfo>& AssetObject() const { return asset_object_; }

    /// Also empties `objectIdSet`.
    void SetAssetObject(std::vector<UIItemInfo> pieces);

    // item_id is a sku only for items of the sku type; for others the result is empty, even though
    // item_id may be set.
    std::string sku_id() const { return CheckIsSku() ? item_id : ""; }
    bool CheckIsSku() const { return item_type == UICardOrItemType::Sku; }
    bool CheckIsBag() const { return item_type == UICardOrItemType::Bag; }
    bool CheckIsFree() const { return item_type == UICardOrItemType::Free; }
    bool CheckIsGoodsTemplate() const { return item_type == "official_space_suit"; }
    bool CheckIsGoods() const { return CheckIsSku() || CheckIsGoodsTemplate(); }
    // Decided by the type alone; own_count is not consulted.
    bool CheckIsAlreadyOwned() const { return CheckIsBag() || CheckIsFree(); }
    // Needs both the hanging category and a tag that says so; an item without a tag is no poster.
    bool CheckIsPoster() const override;
    bool IsContain(std::string_view objectId) const { return objectIdSet.contains(objectId); }

    /// What is left once the selected pieces are taken. No selection takes all of `objectIdSet`.
    Remainder RemainCount(const IdSet& selectedIds) const;
    // Counts from objectIdSet, not from the pieces as RemainCount does: 3 ids with 2 in the scene
    // leave 1, and with 5 in the scene 0.
    int RemainCountBySceneItemCount(int count) const;

    /// The first id of `objectIdSet` that is not used; empty if there is none.
    std::string GetOneObjectId(const IdSet& usedIds) const;

    FIELDS(item_type, item_id, biz_type, used, receive_type, use_type, item_list, asset_id,
           asset_object_, file_path, tag, objectIdSet, CacheObjectId, (ShopItemDataBase))

private:
    // Private, so that outside code replaces the pieces through SetAssetObject and cannot forget
    // to empty objectIdSet.
    std::vector<UIItemInfo> asset_object_;
};

}  // namespace diorama::RoomShop

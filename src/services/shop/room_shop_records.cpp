/*
 * Works out the shop records' derived values: support, discounts, files and the pieces left to
 * place.
 */
#include "services/shop/room_shop_records.h"

#include <algorithm>

#include "services/assets/running_app.h"

namespace diorama::RoomShop {
namespace {

// Clamping comes before the cast, so a negative difference becomes 0 and a huge one INT32_MAX.
int AtLeastZero(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT32_MAX));
}

}  // namespace

bool UIItemDataBase::GetIsSupport() const {
    return !RunningApp::Get().Version.LessThan(min_uv);
}

// Goes by the campaign's type alone; its percentage and end time play no part.
bool ShopItemDataBase::CheckIsHaveDiscount() const {
    return std::ranges::count(campaign_list, UIItemCampaign::kDiscount, &UIItemCampaign::type) > 0;
}

std::string ShopItemDataBase::GetAllCampaignID() const {
    std::string ids;
    for (const UIItemCampaign& campaign : campaign_list) ids += "," + campaign.campaign_id;
    return ids;
}

std::string ShopItemUIItem::file_path() const {
    // With no files the empty preview path is returned, which keeps the next line from reading an
    // empty map.
    if (!preview_model_file_path.empty() || file_path_list.empty()) return preview_model_file_path;
    return file_path_list.begin()->second.path;
}

ItemCategory ShopItemUIItem::Category() const {
    return file_path_list.empty() ? category : file_path_list.begin()->second.category_three;
}

void AssetUIItem::SetAssetObject(std::vector<UIItemInfo> pieces) {
    asset_object_ = std::move(pieces);
    // The ids belonged to the old pieces, so a caller must fill the set after this call, not
    // before.
    objectIdSet.clear();
}

bool AssetUIItem::CheckIsPoster() const {
    return category == ItemCategory::HangingObject && tag && tag->IsPoster();
}

// With 5 pieces, objectIdSet {a, b, c} and {b, x} selected, only b is taken: the count is 4 and
// the next piece a. With nothing selected all three are taken: the count is 2 and the id is empty.
AssetUIItem::Remainder AssetUIItem::RemainCount(const IdSet& selectedIds) const {
    IdSet taken = objectIdSet;
    if (!selectedIds.empty())
        taken.EraseIf([&](const auto& id) { return !selectedIds.contains(id); });
    return {AtLeastZero(std::ssize(asset_object_) - std::ssize(taken)), GetOneObjectId(taken)};
}

int AssetUIItem::RemainCountBySceneItemCount(int count) const {
    return AtLeastZero(std::ssize(objectIdSet) - count);
}

std::string AssetUIItem::GetOneObjectId(const IdSet& usedIds) const {
    for (const std::string& id : objectIdSet) {
        if (!usedIds.contains(id)) return id;
    }
    return "";
}

}  // namespace diorama::RoomShop

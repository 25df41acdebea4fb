/*
 * Chooses the class of a worn item by the type of the asset's catalogue row, which is found
 * through a base pointer. GetItem tries one row type after another, and a cloth row is split
 * further by its flags. The face items keep a reference to their row and not a copy, so the row
 * must outlive them.
 */
#include "avatar/model/items/item_factory.h"

#include "avatar/model/items/cloth_item.h"
#include "avatar/model/items/face_items.h"
#include "avatar/model/sticker_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama::ItemFactory {
namespace {

Ref<DressUpItemBase> SelectNewCloth(const ::Asset::Cloth& row, const std::string& assetId,
                                    Avatar& avatar) {
    // Hair is tested first, so a row with both flags becomes a HairItem.
    if (row.is_hair()) return New<HairItem>(assetId, avatar, row);
    if (row.is_hat()) return New<HatItem>(assetId, avatar, row);
    return New<ClothItem>(assetId, avatar, row);
}

}  // namespace

Ref<DressUpItemBase> GetItem(const std::string& assetId, Avatar& avatar) {
    // A null row fails each of the casts and ends at the last return.
    const auto* row = ServiceAssetMgr::Instance()->GetConf(assetId);
    if (const auto* cloth = dynamic_cast<const ::Asset::Cloth*>(row)) {
        return SelectNewCloth(*cloth, assetId, avatar);
    }
    if (const auto* sticker = dynamic_cast<const ::Asset::Sticker*>(row)) {
        return New<StickerItem>(assetId, avatar, *sticker);
    }
    if (const auto* facial = dynamic_cast<const ::Asset::Facial*>(row)) {
        return New<FacialItem>(assetId, avatar, *facial);
    }
    if (const auto* ornament = dynamic_cast<const ::Asset::FaceOrnament*>(row)) {
        return New<FaceOrnamentItem>(assetId, avatar, *ornament);
    }
    return nullptr;
}

}  // namespace diorama::ItemFactory

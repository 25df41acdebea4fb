/*
 * Decides whether a card can be used in a room. GetIsSupport looks at the card's kind and then,
 * through AllAssetsAreSupported, puts each asset to the class's own CheckAssetIsSupport, which
 * hands FitsInRoom the catalogue types it accepts. The remaining methods read the catalogue row,
 * the tag or the gift.
 */
#include "services/cards/space_cards.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"
#include "services/cards/card_assets.h"

namespace diorama {
namespace {

using Kind = UICardOrItemType;

bool FitsInRoom(std::string_view assetId, std::initializer_list<::Asset::AssetType> types) {
    return CardAssets::HasRowOfType(assetId, types) &&
           CardAssets::IsUsable(assetId, BusinessType::PersonalRoom);
}

}  // namespace

const google::protobuf::Message* SpaceUIItemInfo::GetSpaceConf(
    ::Asset::AssetType* assetType) const {
    ::Asset::AssetType type{};
    const auto* row = CardAssets::FindRow(asset_id(), type);
    // An unknown asset overwrites the caller's variable too, so check the returned row before
    // relying on the type.
    if (assetType) *assetType = row ? type : ::Asset::AssetType_Prop;
    return row;
}

bool SpaceUIItemInfo::CheckHaveColor() const {
    // A null row stays null through the cast, so an unknown asset and a row of another type both
    // give false.
    const auto* prop = dynamic_cast<const ::Asset::Prop*>(GetSpaceConf());
    return prop && prop->prop_common_info().is_support_change_color();
}

bool SpaceUIItemInfo::AllAssetsAreSupported() const {
    // A card with no assets passes, as all_of is true for an empty list.
    return std::ranges::all_of(GetAssetIds(),
                               [this](const std::string& id) { return CheckAssetIsSupport(id); });
}

bool AssetUIItemInfo::GetIsSupport() const {
    // Comes first so that it overrules even the kinds that are accepted below without a look at
    // their assets.
    if (isFreeLimited) return false;
    // These pass without a catalogue check; a Light card does so whatever its kind.
    if (Is({Kind::U3DCustom, Kind::InUseFurniture, Kind::UserSpace}) ||
        GetCategoryThree() == ItemCategory::Light) {
        return true;
    }
    return Is({Kind::Free, Kind::Bag, Kind::OfficialSpace, Kind::EffectGiftSku, Kind::DiyGiftSku,
               Kind::BagGift, Kind::UserGift}) &&
           !IsFromTheFuture() && AllAssetsAreSupported();
}

bool AssetUIItemInfo::CheckAssetIsSupport(std::string_view assetId) const {
    // An effect gift is no furniture: its asset is the effect that plays over the receiver.
    if (Is({Kind::EffectGiftSku})) return FitsInRoom(assetId, {::Asset::AssetType_ResourceFile});
    return FitsInRoom(assetId, {::Asset::AssetType_Prop, ::Asset::AssetType_Audio,
                                ::Asset::AssetType_RoomClimate, ::Asset::AssetType_RoomLight});
}

bool AssetUIItemInfo::CheckIsPoster() const {
    return GetCategoryThree() == ItemCategory::HangingObject && tag && tag->IsPoster();
}

std::string AssetUIItemInfo::GetOfficialGiveWords() const {
    const GiftOfficialInfo* official = GetOfficialInfo();
    return official ? official->OfficialGiveWords : "";
}

bool StatusAssetUIItemInfo::GetIsSupport() const {
    return CheckIsFree() && !IsFromTheFuture() && AllAssetsAreSupported();
}

bool StatusAssetUIItemInfo::CheckAssetIsSupport(std::string_view assetId) const {
    return FitsInRoom(assetId, {::Asset::AssetType_Prop, ::Asset::AssetType_Status,
                                ::Asset::AssetType_Emotion, ::Asset::AssetType_Posture});
}

}  // namespace diorama

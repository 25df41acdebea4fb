/*
 * Answers questions about assets for the cards by asking ServiceAssetMgr, and turns a
 * std::exception thrown there into null or false, so callers need no handler for it.
 */
#include "services/cards/card_assets.h"

#include <algorithm>

#include "services/assets/service_asset_mgr.h"

namespace diorama::CardAssets {

const google::protobuf::Message* FindRow(std::string_view assetId, ::Asset::AssetType& type) {
    try {
        return assetId.empty() ? nullptr : ServiceAssetMgr::Instance()->GetConf(assetId, &type);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool HasRowOfType(std::string_view assetId, std::initializer_list<::Asset::AssetType> types) {
    ::Asset::AssetType type{};
    // FindRow has to run first, because type holds the asset's type only once a row is found.
    return FindRow(assetId, type) && std::ranges::find(types, type) != types.end();
}

bool IsUsable(std::string_view assetId, BusinessType business) {
    try {
        return ServiceAssetMgr::Instance()->GetResourceStatus(assetId, business) ==
               ResourceStatus::ResourceValid;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace diorama::CardAssets

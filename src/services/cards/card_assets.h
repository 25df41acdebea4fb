#pragma once

#include <initializer_list>
#include <string_view>

#include "catalog/forward.h"
#include "services/assets/resource_compatibility.h"

/// What cards ask of the catalogue. Where the asset service fails, they take that for a no.
namespace diorama::CardAssets {

/// The asset's row, and its type if there is one.
const google::protobuf::Message* FindRow(std::string_view assetId, ::Asset::AssetType& type);

bool HasRowOfType(std::string_view assetId, std::initializer_list<::Asset::AssetType> types);

/// Whether the packages have the asset, and this build is new enough to use it there.
bool IsUsable(std::string_view assetId, BusinessType business);

}  // namespace diorama::CardAssets

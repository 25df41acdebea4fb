#pragma once

#include "avatar/model/items/dress_up_item_base.h"

namespace diorama::ItemFactory {

/// A new item of the class that the asset's row calls for. Empty for an asset that is not worn, and
/// for an unknown one.
Ref<DressUpItemBase> GetItem(const std::string& assetId, Avatar& avatar);

}  // namespace diorama::ItemFactory

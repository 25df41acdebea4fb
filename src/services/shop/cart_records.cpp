/*
 * Names the kind of id that an item is bought by; skuId wins over bSkuId, as in GetItemId.
 */
#include "services/shop/cart_records.h"

#include "services/cards/item_info.h"

namespace diorama {

std::string_view SkuListItem::GetItemType() const {
    if (!skuId.empty()) return UICardOrItemType::Sku;
    return bSkuId.empty() ? UICardOrItemType::None : UICardOrItemType::PSku;
}

}  // namespace diorama

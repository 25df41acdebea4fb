#pragma once

#include "base/task.h"
#include "kit/singleton.h"
#include "services/cards/card.h"
#include "services/shop/cart_records.h"

namespace diorama {

/// The way to the host's shopping cart; nothing is sold here. Pickers tell it how the assets of
/// the cards they show are obtained, so that a feature can later buy by asset id. When the host
/// reports a purchase, the ids go out with MsgType::ShoppingSuccess. A logout clears it.
class BusinessManager final : public Singleton<BusinessManager> {
public:
    using Ids = std::vector<std::string>;

    struct Cart {
        std::vector<SkuItemCartInfo> skuList;
        Ids vipList;  ///< Assets that need the membership which the user lacks.
    };

    /// Each ignores a card of another kind. What is said last of an asset holds.
    void AddSkuAssetMapping(const BaseUIItemInfo& card);
    void AddVipAssetMapping(const BaseUIItemInfo& card);
    void AddVipAssetMapping(const Ids& assetIds);

    /// What stands between the user and these assets. Fails if the membership cannot be learnt.
    Task<Cart> GetNeedBuyAssetList(Ids assetIds);

    /// Opens the cart with that, unless it is nothing, and tells whether it did.
    Task<bool> Buy(Ids assetIds, std::string previousPage);

    /// Offers the membership for these assets; to a member only if `isForce`.
    Task<> BuyByVipAssetList(Ids assetIds, std::string previousPage, bool isForce = false);
    void BuyBySkuAssetList(const Ids& skuIds, std::string_view previousPage);

    /// Those of the assets that need a membership.
    Ids GetVipList(const Ids& assetIds) const;

    /// The assets that have been bought since the login.
    Ids GetGoodsAssetList() const { return {alreadyBuy_.begin(), alreadyBuy_.end()}; }

    void Clear();

private:
    friend Singleton;
    BusinessManager() = default;

    void InitInstance() override;
    void OnShoppingCartPurchaseSuccess(const Json& body);

    OrderedMap<std::string, std::string> skuOfAsset_;  // No sku: it comes with the membership.
    OrderedSet<std::string> alreadyBuy_;
};

}  // namespace diorama

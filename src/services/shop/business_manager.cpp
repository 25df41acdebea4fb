/*
 * Maps asset ids to the way they are obtained and turns that into goods for the host's cart.
 * Pickers fill skuOfAsset_, where an empty sku stands for the membership. Buy has
 * GetNeedBuyAssetList sort the wanted assets by that map, by membership and by alreadyBuy_, then
 * opens the cart. When the host reports a finished purchase, the bought skus are traced back to
 * their assets, which move from the map to alreadyBuy_.
 */
#include "services/shop/business_manager.h"

#include <algorithm>

#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/data/host_reply.h"

namespace diorama {
namespace {

using Kind = UICardOrItemType;

struct PurchaseFinished {
    int code = 0;
    std::vector<ShopOrderInfo> order_info;

    FIELDS(code, order_info)
};

/// Whether the card is of that type, or a suit that is obtained that way.
bool IsObtainedAs(const BaseUIItemInfo& card, std::string_view type, SuitType suitType) {
    return card.cardType == type ||
           (card.Is({Kind::OfficialSpace, Kind::Suit}) && card.suitType == suitType);
}

// Compares with ==, which for cart lines looks at the sku alone.
template <class T>
void AddOnce(std::vector<T>& list, T item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(std::move(item));
}

void OpenCart(Json goods, std::string_view previousPage) {
    goods["previousPage"] = previousPage;
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kOpenPage,
        PageRouterObjParams{std::string(HostRoute::kShoppingCartPage), std::move(goods)});
}

}  // namespace

void BusinessManager::InitInstance() {
    NativeManager::AddNativeEvent(HostEvent::kGoodsPurchaseFinishNotification,
                                  {this, &BusinessManager::OnShoppingCartPurchaseSuccess});
    Messenger::AddListener(MsgType::UserLogOutEvent, {this, &BusinessManager::Clear});
}

void BusinessManager::AddSkuAssetMapping(const BaseUIItemInfo& card) {
    if (!IsObtainedAs(card, Kind::Sku, SuitType::Sku)) return;
    for (const BaseItemInfo& item : card.itemList) {
        // A card may hold items of several types, and those that are not sold by sku must not
        // enter the map here.
        if (item.itemType != Kind::Sku) continue;
        for (const std::string& assetId : item.GetAllNotOwnAssetID()) {
            skuOfAsset_[assetId] = item.itemId;
        }
    }
}

void BusinessManager::AddVipAssetMapping(const BaseUIItemInfo& card) {
    if (!IsObtainedAs(card, Kind::Vip, SuitType::Vip)) return;
    for (const BaseItemInfo& item : card.itemList) {
        if (item.GetIsVip()) AddVipAssetMapping(item.GetAllAssetIds());
    }
}

void BusinessManager::AddVipAssetMapping(const Ids& assetIds) {
    // The index operator makes a missing entry, and clearing it leaves the empty sku that marks
    // the membership. An earlier sku of the asset is lost.
    for (const std::string& assetId : assetIds) skuOfAsset_[assetId].clear();
}

// Say a and b belong to sku s, c has an empty sku, and the user is no member. The result is one
// line for s, with count 1, and c in vipList. For a member vipList stays empty.
Task<BusinessManager::Cart> BusinessManager::GetNeedBuyAssetList(Ids assetIds) {
    const bool isMember = co_await DataCenter::Instance()->GetVipState();

    Cart cart;
    for (const std::string& assetId : assetIds) {
        const std::string* sku = skuOfAsset_.Find(assetId);
        // An asset that no picker has described is passed over, so it never leads to the cart.
        if (!sku) continue;
        if (sku->empty()) {
            if (!isMember) AddOnce(cart.vipList, assetId);
        } else if (!alreadyBuy_.contains(assetId)) {
            AddOnce(cart.skuList, {.sku_id = *sku});
        }
    }
    co_return cart;
}

Task<bool> BusinessManager::Buy(Ids assetIds, std::string previousPage) {
    const Cart cart = co_await GetNeedBuyAssetList(std::move(assetIds));

    Json goods;
    if (!cart.skuList.empty()) goods["skuInfos"] = ToJson(cart.skuList);
    if (!cart.vipList.empty()) goods["vipIds"] = cart.vipList;
    // Must be tested before OpenCart adds previousPage, after which the goods are no longer empty.
    if (goods.empty()) co_return false;
    OpenCart(std::move(goods), previousPage);
    co_return true;
}

Task<> BusinessManager::BuyByVipAssetList(Ids assetIds, std::string previousPage, bool isForce) {
    // With `isForce` the membership is not even queried, so a failing query cannot stop the cart
    // from opening.
    if (!isForce && co_await DataCenter::Instance()->GetVipState()) co_return;
    OpenCart({{"vipIds", assetIds}}, previousPage);
}

void BusinessManager::BuyBySkuAssetList(const Ids& skuIds, std::string_view previousPage) {
    std::vector<SkuItemCartInfo> lines;
    // The ids are taken as given: neither alreadyBuy_ nor repeats are checked, and an id given
    // twice makes two lines.
    for (const std::string& skuId : skuIds) lines.push_back({.sku_id = skuId});
    OpenCart({{"skuInfos", ToJson(lines)}}, previousPage);
}

BusinessManager::Ids BusinessManager::GetVipList(const Ids& assetIds) const {
    Ids found;
    for (const auto& [assetId, sku] : skuOfAsset_) {
        // Keeps repeats: x, x, y with only x needing the membership gives x, x. The order is the
        // map's, not the argument's.
        if (sku.empty()) found.insert(found.end(), std::ranges::count(assetIds, assetId), assetId);
    }
    return found;
}

void BusinessManager::Clear() {
    skuOfAsset_.clear();
    alreadyBuy_.clear();
}

void BusinessManager::OnShoppingCartPurchaseSuccess(const Json& body) {
    const auto purchase = TryReadBody<PurchaseFinished>(body);
    if (!purchase || purchase->code != 0) return;

    Ids bought;
    for (const ShopOrderInfo& order : purchase->order_info) {
        for (const auto& [assetId, sku] : skuOfAsset_) {
            // The test for an empty sku keeps membership assets out even if an order line comes
            // without a sku.
            if (!sku.empty() && sku == order.sku_id) bought.push_back(assetId);
        }
    }
    if (bought.empty()) return;

    // Goes out before the records change, so a listener that runs within this call still finds the
    // assets mapped and not yet in GetGoodsAssetList.
    Messenger::Broadcast(MsgType::ShoppingSuccess, bought);
    for (const std::string& assetId : bought) {
        // Needed besides the erasure, because a picker may map the asset again from a card that
        // still lists it as not owned.
        alreadyBuy_.insert(assetId);
        skuOfAsset_.erase(assetId);
    }
}

}  // namespace diorama

// The membership, the coins and the shopping cart.

#include "host/peer/topic.h"

namespace host {
namespace {

// Plays the shop for one user, with the samples "account" and "assets" as its state. The cart's
// button leads to CheckOut, which subscribes if the cart holds a membership, marks the goods of
// each line as owned and then sends the finish event; the membership and credit queries read the
// same account back. The LL matters: 30 days are 2,592,000,000 ms, more than the 2,147,483,647
// that a 32-bit int holds.
constexpr std::int64_t kMembershipMilliseconds = 30LL * 24 * 60 * 60 * 1000;

// The expiry counts from now and not from an earlier expiry, so subscribing twice does not add up
// to 60 days. The account changes before the event goes out, so a query that follows it reads the
// new values.
void Subscribe(Phone& phone) {
    Json& account = phone.Sample("account");
    account["vip_type"] = 1;
    account["vip_rights_expire_at"] = phone.WallClock() + kMembershipMilliseconds;
    phone.SendEvent("MembershipVipStatusUpdate", {{"vipType", 1}});
}

/// From now on the cards say that the user owns what the sku holds.
void Own(Phone& phone, const std::string& skuId) {
    for (Json& asset : phone.Sample("assets")) {
        // Looked up through Member first, because operator[] on a mutable Json would add a null
        // "card" to an asset that has none.
        if (Member(asset, "card").is_null()) continue;
        for (Json& item : asset["card"]["item_list"]) {
            if (Text(item, "item_id") != skuId) continue;
            for (Json& content : item["content_list"]) {
                content.update({{"is_own", true}, {"own_num", content.value("own_num", 0) + 1}});
            }
        }
    }
}

/// This user buys whatever is in the cart.
void CheckOut(Phone& phone, const Json& cart) {
    if (!Member(cart, "vipIds").empty()) Subscribe(phone);

    // An array from the start, so that a cart with only a membership reports [] and not null.
    Json orders = Json::array();
    for (const Json& line : Member(cart, "skuInfos")) {
        Own(phone, Text(line, "sku_id"));
        orders.push_back({{"sku_id", Member(line, "sku_id")}, {"cnt", Member(line, "count")}});
    }
    phone.SendEvent("kGoodsPurchaseFinishNotification", {{"code", 0}, {"order_info", orders}});
}

const Topic kShop([](Phone& phone) {
    ServiceTable& services = phone.services;

    services.Serve("MembershipService/queryInfo", [&](const Call&) {
        const Json& account = phone.Sample("account");
        const Json& expiry = Member(account, "vip_rights_expire_at");
        return Json{{"vip_type", Member(account, "vip_type")},
                    {"vip_expire_at", expiry},
                    {"vip_rights_expire_at", expiry}};
    });
    services.Serve("MembershipService/getVipType", [&](const Call&) {
        return Json{{"vipType", Member(phone.Sample("account"), "vip_type")}};
    });
    services.Accept("MembershipService/refreshVipInfo");
    services.Command("subscribe", [&](const Json&) { Subscribe(phone); });

    services.Serve("UnityItemShopService/creditCheck", [&](const Call&) {
        return Json{{"balance", Member(phone.Sample("account"), "coins")}};
    });

    // The cart is paid by its button; back leaves it unpaid.
    phone.pages.AddRoute(
        "shopping_cart_page",
        {.title = "购物车", .choices = ClosingChoice(phone, "结算", [&](const Json& cart) {
                                CheckOut(phone, cart);
                            })});
});

}  // namespace
}  // namespace host

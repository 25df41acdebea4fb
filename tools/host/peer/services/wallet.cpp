// The coin wallet and its pages.

#include "host/peer/topic.h"

namespace host {
namespace {

/// 600 coins, in the wallet's ten-thousandths of a coin.
constexpr std::int64_t kUnitsOfARecharge = 600 * 10'000;

const Topic kWallet([](Phone& phone) {
    phone.services.Serve("PurseService/fetchWalletInfo",
                         [&](const Call&) { return phone.Sample("wallet"); });

    phone.services.Serve("PurseService/pursePromptDialog", [&](const Call& call) {
        phone.Show("dialog", "余额不足", call.params);
        return Json();
    });

    // The page's button recharges, for good before the library hears of it; back leaves the
    // wallet as it was.
    const auto recharge = [&](const Json&) {
        Json& balance = phone.Sample("wallet")["account_balance"];
        balance = balance.get<std::int64_t>() + kUnitsOfARecharge;
        phone.Keep("wallet");
        phone.SendEvent("chargeSuccessNotification");
    };
    phone.pages.AddRoute(
        "recharge_coin_page",
        {.title = "充值", .choices = ClosingChoice(phone, "充值 600 榴豆", recharge)});
});

}  // namespace
}  // namespace host

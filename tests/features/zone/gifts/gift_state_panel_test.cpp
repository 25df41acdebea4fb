/*
 * Checks how the panel answers a tap on send and the words typed on the keyboard. A send meets the
 * wallet first: a frozen one brings up a dialog, too few coins bring up the purse prompt, and
 * otherwise the gift is posted. The tests set the wallet, choose a card and send, then look for
 * the outcome among the calls that the phone has recorded. The rounding behind the coin check is
 * also tested alone, without a shop.
 */
#include "features/zone/gifts/gift_state_panel.h"

#include "support/zone/gift_shop_test.h"

namespace diorama {
namespace {

constexpr char kGiveGift[] = "api/proxy/assets/gift/give_gift";

/// A card of that type whose one item costs `price` units.
Ref<AssetUIItemInfo> PricedCard(std::string_view type, std::int64_t price) {
    // The new card must already hold an item, since front() of an empty list is undefined.
    auto card = UIItemInfoHelper::CreateCard<AssetUIItemInfo>(type, "card", "330100000000000001");
    card->itemList.front().itemType = type;
    card->itemList.front().itemId = "sku";
    card->itemList.front().price = price;
    return card;
}

class GiftStatePanelTest : public test::GiftShopTest {
protected:
    GiftStatePanelTest() { OpenShop(); }

    // Changes the host's wallet, then has the panel fetch it and waits until both values have
    // arrived. Without the wait, the next send could be checked against the former balance.
    void SetWallet(std::int64_t units, bool frozen = false) {
        phone.Sample("wallet") = {{"account_balance", units}, {"is_frozen", frozen}};
        Panel()->RefreshWalletInfo(false);
        ASSERT_TRUE(RunUntil([&] {
            return Panel()->Wallet()->AccountBalance == units &&
                   Panel()->Wallet()->IsFrozen == frozen;
        }));
    }
};

TEST(GiftShopCoins, TheCoinCheckRoundsSinglePrecisionCoinsHalfToEven) {
    // Halves go to the even neighbour: 5.5 coins become 6, while 4.5 become 4 and 2.5 become 2.
    EXPECT_EQ(PersonalZoneGiftStatePanel::RoundedCoins(55'000), 6);
    EXPECT_EQ(PersonalZoneGiftStatePanel::RoundedCoins(45'000), 4);
    EXPECT_EQ(PersonalZoneGiftStatePanel::RoundedCoins(25'000), 2);
    // Exact even in single precision, as 12,345,678 lies below 2^24.
    EXPECT_EQ(PersonalZoneGiftStatePanel::RoundedCoins(123'456'780'000), 12'345'678);
    // The price is that of the gift item; a card of a kind that has none has no price.
    EXPECT_EQ(PersonalZoneGiftStatePanel::PriceOf(*PricedCard("effect_gift_sku", 55'000)), 55'000);
    EXPECT_EQ(PersonalZoneGiftStatePanel::PriceOf(*PricedCard("free", 55'000)), std::nullopt);
}

TEST_F(GiftStatePanelTest, ASendShortOfCoinsAsksForTheMissingWholeCoinsAndPostsNothing) {
    struct Case {
        const char* type;
        std::int64_t price, balance;
        std::optional<int> lack;  // Nothing: it is posted.
    };
    // Price and balance are rounded before they are subtracted, so 5.5 coins against 4.5 lack 2,
    // not 1.
    const Case cases[] = {
        {"effect_gift_sku", 55'000, 45'000, 2},  // 6 coins against 4.
        {"effect_gift_sku", 15'000, 5'000, 2},   // 2 against 0.
        {"effect_gift_sku", 25'000, 25'000, std::nullopt},
        {"free", 55'000, 0, std::nullopt},  // No price: no check.
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.price) + " against " + std::to_string(test.balance));
        SetWallet(test.balance);
        Panel()->SetCurrentSelectId(PricedCard(test.type, test.price));
        // Counted anew in each case, because the record keeps the posts of the cases before.
        const std::size_t posts = Count({{"call", kGiveGift}});
        Panel()->OnClickSend("words");
        if (test.lack) {
            EXPECT_TRUE(
                RunUntilRecord({{"call", "PurseService/pursePromptDialog"},
                                {"params", {{"lackNum", *test.lack}, {"previousPage", ""}}}}));
            // Gives a stray post a few frames to appear before the count is compared.
            RunFrames(3);
            EXPECT_EQ(Count({{"call", kGiveGift}}), posts);
            EXPECT_TRUE(Panel()->IsCanClick());
        } else {
            // The host knows no such sku: the post fails, the toast says why, the sheet stays.
            EXPECT_TRUE(RunUntilRecord({{"call", kGiveGift}}));
            EXPECT_TRUE(RunUntilRecord({{"toast", "礼物已下架"}}));
            EXPECT_TRUE(Panel()->IsCanClick());
        }
    }
}

TEST_F(GiftStatePanelTest, AFrozenWalletOnlyShowsItsDialog) {
    SetWallet(450'000, true);
    Panel()->SetCurrentSelectId(Card("粉色心心雨"));
    Panel()->OnClickSend("words");
    EXPECT_TRUE(RunUntilRecord({{"call", "ToastService/showNormalDialog"},
                                {"params",
                                 {{"title", "风险提示"},
                                  {"content", "检测到异常行为，钱包被冻结，暂时无法使用"},
                                  {"negative", "我知道了"}}}}));
    RunFrames(3);
    EXPECT_EQ(Count({{"call", kGiveGift}}), 0u);
}

TEST_F(GiftStatePanelTest, TheKeyboardsBlankWordsFallBackToTheCardsOrTheDefaultWords) {
    struct Case {
        const char* card;  // Chosen first; "" for none.
        const char* typed;
        const char* shown;
        bool reported;
    };
    const Case cases[] = {
        {"", " \u3000 ", "捎句话：最近降温照顾好身体~", false},
        {"", " 早安\u3000", "早安", false},
        {"粉色心心雨", "\u3000", "送你一场粉色的心心雨", true},
        {"粉色心心雨", " 早安 ", "早安", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        if (*test.card) Panel()->SetCurrentSelectId(Card(test.card));
        const host::Json report = {
            {"params",
             {{"event", "inputText"}, {"params", {{"remark", test.shown}, {"status_id", "fx"}}}}}};
        const std::size_t reports = Count(report);
        Message("giftSendMsgHid", {{"content", test.typed}});
        RunFrames(2);
        EXPECT_EQ(ShopView()->viewRef->TextGiftMessage->GetText(), test.shown);
        EXPECT_EQ(Count(report), reports + (test.reported ? 1 : 0));
    }
}

}  // namespace
}  // namespace diorama

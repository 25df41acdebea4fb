/*
 * Checks how a price in units becomes its label: ten thousand units make one coin, and the
 * fraction ends without trailing zeros.
 */
#include "features/zone/gifts/gift_shop_cells.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

TEST(GiftShopCards, APriceReadsInCoinsFromItsWholeUnits) {
    EXPECT_EQ(SpaceGiftItem::PriceText(10'000), "1 榴豆");
    EXPECT_EQ(SpaceGiftItem::PriceText(55'000), "5.5 榴豆");
    // Not "0.09999999", as a single-precision product would read.
    EXPECT_EQ(SpaceGiftItem::PriceText(1'000), "0.1 榴豆");
    EXPECT_EQ(SpaceGiftItem::PriceText(12'345), "1.2345 榴豆");
    EXPECT_EQ(SpaceGiftItem::PriceText(0), "0 榴豆");
    // Seven whole digits stay plain, with no exponent.
    EXPECT_EQ(SpaceGiftItem::PriceText(12'345'670'000), "1234567 榴豆");
}

}  // namespace
}  // namespace diorama

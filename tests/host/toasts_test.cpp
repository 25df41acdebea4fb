#include "host/peer/toasts.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// One toast shows at a time: a new one takes the place of the one that shows, and each goes after
// the time its call asked for, or the usual two seconds.
TEST(ToastsTest, OneShowsAtATimeForItsTime) {
    Toasts toasts;
    toasts.Add("余额不足", 0);
    toasts.Add("选择礼物后才能赠送", 0.5);
    EXPECT_EQ(toasts.Shown(0.6), "选择礼物后才能赠送");
    EXPECT_EQ(toasts.Shown(2.4), "选择礼物后才能赠送");
    EXPECT_EQ(toasts.Shown(2.5), std::nullopt);

    toasts.Add("已保存", 10, 3.5);
    EXPECT_EQ(toasts.Shown(13.4), "已保存");
    EXPECT_EQ(toasts.Shown(13.5), std::nullopt);

    // No text shows nothing, and takes the place of nothing.
    toasts.Add("形象审核未通过", 20);
    toasts.Add("", 20.5);
    EXPECT_EQ(toasts.Shown(21), "形象审核未通过");
    toasts.Clear();
    EXPECT_EQ(toasts.Shown(21), std::nullopt);
}

}  // namespace
}  // namespace host

#include "engine/canvas/text/icon.h"

#include "support/base_test.h"

namespace engine {
namespace {

using IconTest = test::BaseTest;

// RasterizeIcons shares the icons out among its threads, each writing only its own results: what
// it gives is what drawing them one by one gives, and nothing for what RasterizeIcon throws for.
TEST_F(IconTest, IconsDrawnOnSeveralThreadsAreTheOnesDrawnInTurn) {
    const std::vector<std::string_view> icons = {"close",   "M 2 2 L 22 22", "home",
                                                 "no icon", "gift",          "O 12 12 6 F"};
    for (const std::size_t threads : {1, 3, 8}) {
        const auto together = RasterizeIcons(icons, threads);
        ASSERT_EQ(together.size(), icons.size());
        for (std::size_t at = 0; at < icons.size(); ++at) {
            if (icons[at] == "no icon") {
                EXPECT_FALSE(together[at]) << threads;
                continue;
            }
            ASSERT_TRUE(together[at]) << icons[at] << " " << threads;
            EXPECT_EQ(together[at]->texels, RasterizeIcon(icons[at]).texels) << icons[at];
        }
    }
    EXPECT_TRUE(RasterizeIcons({}, 8).empty());
}

}  // namespace
}  // namespace engine

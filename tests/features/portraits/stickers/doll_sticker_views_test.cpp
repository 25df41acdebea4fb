/*
 * Runs GetSnapShotTime over a table of texts: a number gives a time 0.2 lower, held at zero, while
 * empty, partly numeric or nan text gives no value.
 */
#include "features/portraits/stickers/doll_sticker_views.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

TEST(DollStickerTimeLineViewComponentTest, TheMomentIsTenFixedStepsEarlierAndNeverBeforeTheStart) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"0.5", 0.3},          {"2", 1.8},           {"0.2", 0.0},
        {"0.1", 0.0},          {"0", 0.0},           {"-1", 0.0},
        {"abc", std::nullopt}, {"", std::nullopt},   {"0.5s", std::nullopt},
        {"nan", std::nullopt}, {"1,5", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        const auto got = DollStickerTimeLineViewComponent::GetSnapShotTime(text);
        // A mismatch ends the test here, so a set got below implies a set expected.
        ASSERT_EQ(got.has_value(), expected.has_value()) << text;
        if (got) EXPECT_NEAR(*got, *expected, 1e-6) << text;
    }
}

}  // namespace
}  // namespace diorama

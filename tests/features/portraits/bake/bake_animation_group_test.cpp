/*
 * Checks the arithmetic behind a bake without an app or a GL context: how many frames a timeline
 * takes, at what time each is sampled and how they are laid out in a grid.
 */
#include "features/portraits/bake/bake_animation_group.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

TEST(BakeAnimationGroupTest, AWholeTimelineTakesEveryStepAndBothEnds) {
    const struct {
        float rate, duration;
        int frames;
    } cases[] = {{20, 1.0f, 21}, {20, 2.4f, 49}, {8, 2.4f, 21}, {20, 0, 1}, {30, 0.5f, 16}};
    // The steps are rounded up and one is added for time 0: 30 * 0.5 is 15, so 16 frames.
    for (const auto& [rate, duration, frames] : cases)
        EXPECT_EQ(BakeAnimationGroup::FrameCount(rate, duration), frames)
            << rate << " " << duration;

    BakeAnimationTask task;
    task.FrameRate = 8;
    task.SetDuration(2.4f);
    EXPECT_FLOAT_EQ(task.GetFrameTime(0), 0);
    EXPECT_FLOAT_EQ(task.GetFrameTime(1), 0.125f);
    EXPECT_FLOAT_EQ(task.GetFrameTime(19), 2.375f);
    EXPECT_FLOAT_EQ(task.GetFrameTime(20), 2.4f);  // held to the end, not 2.5
}

TEST(BakeAnimationGroupTest, TheGridIsAsSquareAsTheFramesAllow) {
    // Columns are the square root rounded up, then as few rows as hold the rest: 26 gives 6 by 5.
    const std::pair<int, Vector2Int> cases[] = {{1, {1, 1}},  {4, {2, 2}},  {5, {3, 2}},
                                                {21, {5, 5}}, {25, {5, 5}}, {26, {6, 5}},
                                                {49, {7, 7}}};
    for (const auto& [frames, grid] : cases)
        EXPECT_EQ(BakeAnimationGroup::GridOf(frames), grid) << frames;
}

}  // namespace
}  // namespace diorama

/*
 * Runs table rows and single calls through the static angle and direction helpers of
 * HeadLookFunctions and MathUtils, with no scene behind them.
 */
#include "avatar/model/head_look_functions.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

TEST(HeadLookFunctionsTest, AnglesAreTakenIntoAHalfTurnEachWayBeforeTheyAreClamped) {
    // The limits are folded like the angle. In the last row 330 becomes -30, so 170 stops at 30.
    // In the second row 200 becomes -160 and so stops at the lower limit, -30.
    const struct {
        float angle, min, max, clamped;
    } cases[] = {{350, -30, 30, -10},  {200, -30, 30, -30}, {10, -30, 30, 10}, {45, -30, 30, 30},
                 {-400, -30, 30, -30}, {720, -30, 30, 0},   {181, -2, 2, -2},  {170, 330, 30, 30}};
    for (const auto& [angle, min, max, clamped] : cases)
        EXPECT_FLOAT_EQ(HeadLookFunctions::ClampAngle(angle, min, max), clamped) << angle;
    EXPECT_FLOAT_EQ(HeadLookFunctions::NormalizeAngle(-30), 330);
    EXPECT_FLOAT_EQ(HeadLookFunctions::NormalizeAngle(725), 5);
}

TEST(HeadLookFunctionsTest, ATargetIsInFrontUnlessItLiesBehindThePlaneOfTheFace) {
    float result = -1;
    EXPECT_TRUE(MathUtils::TargetIsFront({0, 0, 0}, kForward, {0, 0, 5}, result));
    EXPECT_FLOAT_EQ(result, 1);
    // Exactly sideways still counts as in front: the plane itself belongs to the front half.
    EXPECT_TRUE(MathUtils::TargetIsFront({0, 0, 0}, kForward, {5, 0, 0}, result));
    EXPECT_FALSE(MathUtils::TargetIsFront({0, 0, 0}, kForward, {1, 0, -5}, result));
    EXPECT_TRUE(MathUtils::TargetIsFront({1, 1, 1}, kForward, {1, 1, 1}, result));
    EXPECT_EQ(result, 0);  // on the spot
}

}  // namespace
}  // namespace diorama

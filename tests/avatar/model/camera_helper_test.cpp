/*
 * Checks the steps of CameraHelper, which move a value and its momentum together by reference,
 * with inputs whose results can be worked out by hand.
 */
#include "avatar/model/camera_helper.h"

#include <gtest/gtest.h>

namespace diorama::CameraHelper {
namespace {

TEST(CameraHelperTest, StepsANumber) {
    using enum UpdateMode;
    const Factors factors{.SpringFactor = 10, .AttenuationFactor = 0.5f, .RelaxationFactor = 1};
    const float cappedMomentum = 2 / factors.EstablishFactor();
    const struct {
        const char* what;
        UpdateMode mode;
        float mmt, target, seconds, kalman;
        float endValue, endMmt;
    } cases[] = {
        {"glide", Free, 10, 99, 1, 0, 5, 5},
        {"a long step counts as 0.2 s", FreeTarget, 0, 2, 1, 0, 0.8f, 4},
        {"no overshoot", Follow, 0, -2, 1, 0, -0.2f * cappedMomentum, -cappedMomentum},
        {"arrived", Target, 7, 0, 0.1f, 0, 0, 0},
        {"jump", KalmanKey, 0, 3, 0.5f, 1, 3, 6},
        {"stop at the target", KalmanKey, 100, 1, 1, 0.5f, 1, 50.5f},
        {"no time", KalmanKey, 4, 2, 0, 0.5f, 1, 4},
    };
    // With KalmanKey the gain blends the momentum with the speed needed to arrive: 0.5 * 100 + 0.5
    // * 1 / 1 = 50.5. At zero seconds no speed can be formed, so the momentum stays 4 while the
    // value still goes halfway to 2.
    for (const auto& each : cases) {
        float value = 0, mmt = each.mmt;
        UpdateValue(each.mode, value, mmt, each.target, each.seconds, factors, each.kalman);
        EXPECT_NEAR(value, each.endValue, 1e-5) << each.what;
        EXPECT_NEAR(mmt, each.endMmt, 1e-5) << each.what;
    }
}

TEST(CameraHelperTest, VectorStopsAbreastOfATargetThatItWouldPass) {
    Vector2 place{0, 0}, mmt{10, 0};
    // Momentum alone would end at (10, 0); the step stops at (1, 0), where the target lies
    // straight to the side.
    KalmanStep(place, mmt, {1, 1}, 1, 0);
    EXPECT_EQ(place, Vector2(1, 0));
}

TEST(CameraHelperTest, ClampStopsOnlyAMomentumThatPointsOut) {
    // At -1 a momentum of -3 points out and becomes 0; at 12 it points back in and stays.
    for (auto [value, endValue, endMmt] : {std::tuple(-1.f, 0, 0), {12.f, 10, -3}}) {
        float mmt = -3;
        Clamp(value, mmt, 0, 10);
        EXPECT_EQ(value, endValue);
        EXPECT_EQ(mmt, endMmt);
    }
}

}  // namespace
}  // namespace diorama::CameraHelper

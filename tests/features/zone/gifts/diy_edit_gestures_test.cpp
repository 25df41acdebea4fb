#include "features/zone/gifts/diy_edit_gestures.h"

#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "support/zone/diy_edit_test.h"

namespace diorama {
namespace {

using test::DiyEditTest;

TEST(DiyEditGestures, TheFingersAngleIsSignedByTheVerticalAndNeverWraps) {
    // Across the horizontal the angle of the fingers jumps from about +180 to -180.
    using Fingers = PersonalZoneDiyEditTwoFingerGesture;
    EXPECT_NEAR(Fingers::AngleOf({-100, -1}) - Fingers::AngleOf({-100, 1}), -358.85f, 0.01f);
    EXPECT_EQ(Fingers::AngleOf({0, 0}), 0);
    EXPECT_NEAR(Fingers::AngleOf({0, -5}), -90, 1e-4);
}

TEST_F(DiyEditTest, TheTouchAreaDrivesThePictureAndSpinsTheProp) {
    OpenEditor();
    Pick(2);
    RunFrames(2);
    const auto point = Editor()->PropHandler()->PropParent();
    ASSERT_TRUE(point);
    // Two fingers spread apart by a tenth of the screen's diagonal: one step of tiling down.
    const auto& screen = engine::Platform::Get().screen;
    const float diagonal = std::hypot(float(screen.width), float(screen.height));
    engine::Input::Deliver(0, engine::TouchPhase::Began, {300, 600});
    engine::Input::Deliver(1, engine::TouchPhase::Began, {400, 600});
    RunFrames(1);
    engine::Input::Deliver(0, engine::TouchPhase::Moved, {300 - diagonal / 20, 600});
    engine::Input::Deliver(1, engine::TouchPhase::Moved, {400 + diagonal / 20, 600});
    RunFrames(1);
    EXPECT_NEAR(Editor()->PropHandler()->GetPropPicData().first.x, 0.2f, 1e-3);
    engine::Input::Deliver(0, engine::TouchPhase::Ended, {300, 600});
    engine::Input::Deliver(1, engine::TouchPhase::Ended, {400, 600});
    RunFrames(2);

    // One finger dragged 30 pixels to the right in one frame turns the point by 10 x dt x 30.
    engine::Input::Deliver(0, engine::TouchPhase::Began, {360, 700});
    RunFrames(1);
    engine::Input::Deliver(0, engine::TouchPhase::Moved, {390, 700});
    RunFrames(1);
    const float expected = 10 * engine::Time::Delta() * 30;
    EXPECT_NEAR(glm::degrees(glm::angle(point->LocalRotation())), expected, 1e-2);
    engine::Input::Deliver(0, engine::TouchPhase::Ended, {390, 700});
    RunFrames(1);
}

}  // namespace
}  // namespace diorama

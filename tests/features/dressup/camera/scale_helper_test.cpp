/*
 * Sends finger events through the engine's input to a ScaleHelper on the avatar's root and checks
 * what reaches its camera controller. The helper turns finger moves into swipes and pinches on the
 * controller's targets, and the frames that follow carry the shown parameters and the root towards
 * them. Lifting the fingers lets values outside the framing's range spring back.
 */
#include "features/dressup/camera/scale_helper.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using engine::TouchPhase;

/// Real drags on the avatar's root, a frame at a time.
class DressUpTouchTest : public test::EngineTest {
protected:
    DressUpTouchTest() {
        helper->SwitchSpriteCamera(DressUpCameraController::LookMode::BODY, true);
    }

    struct News {
        int finger;
        TouchPhase phase;
        Vector2 position;
    };
    // All the news is delivered before the one call to RunFrames, so two fingers move within the
    // same frame. An empty list runs a frame in which the fingers do nothing new.
    void Frame(std::initializer_list<News> news = {}) {
        for (const News& item : news)
            engine::Input::Deliver(item.finger, item.phase, item.position);
        RunFrames();
    }
    const DressUpCameraController& View() { return *helper->CameraController(); }

    Ref<engine::Node> root = engine::Node::Create("avatar");
    Ref<ScaleHelper> helper = root->AddComponent<ScaleHelper>();
};

TEST_F(DressUpTouchTest, TheFirstFrameOfADragMovesNothingAndLaterOnesHalfTheFingersMove) {
    Frame({{0, TouchPhase::Began, {300, 600}}});
    EXPECT_FLOAT_EQ(View().Targets().Rotate, 0);
    // The finger goes 128 px to the right, of which half counts.
    Frame({{0, TouchPhase::Moved, {428, 600}}});
    EXPECT_NEAR(View().Targets().Rotate, -66, 1e-3);  // 64 px of 1280, × -1320
    Frame({{0, TouchPhase::Moved, {428, 728}}});
    // 128 px down the screen's axis, halved to 64: 64 / 1280 × 12 = 0.6 on top of the body
    // framing's 1.9. This target of 2.5 is above the ceiling, and is kept as long as the finger is
    // down.
    EXPECT_NEAR(View().Targets().Height, 1.9f + 0.6f, 1e-3);
    RunSeconds(1);  // The finger rests: the avatar follows it.
    EXPECT_NEAR(root->EulerAngles().y, 180 - 66, 0.5);
    Frame({{0, TouchPhase::Ended, {428, 728}}});
    RunSeconds(2);
    EXPECT_NEAR(View().GetCameraParam().Height, 1.991f, 2e-3);  // Back under the ceiling.
}

TEST_F(DressUpTouchTest, APinchToHalfTheDistanceSpringsBackOnceTheFingersLift) {
    Frame({{0, TouchPhase::Began, {200, 600}}, {1, TouchPhase::Began, {520, 600}}});
    // Both fingers report a move to where they already are, 320 px apart, which leaves the size
    // alone before the real pinch starts.
    Frame({{0, TouchPhase::Moved, {200, 600}}, {1, TouchPhase::Moved, {520, 600}}});
    Frame({{0, TouchPhase::Moved, {280, 600}}, {1, TouchPhase::Moved, {440, 600}}});
    // The distance goes from 320 to 160, so the size target is 1.0 × 160 / 320 = 0.5.
    EXPECT_NEAR(View().Targets().Size, 0.5f, 1e-4);
    RunSeconds(0.5);
    EXPECT_LT(View().GetCameraParam().Size, 0.9f);
    // With the fingers still down, the shown size goes towards 0.5 but stops at the lower limit.
    EXPECT_GE(View().GetCameraParam().Size, 0.625f);
    Frame({{0, TouchPhase::Ended, {280, 600}}, {1, TouchPhase::Ended, {440, 600}}});
    RunSeconds(2);
    EXPECT_NEAR(root->LocalScale().x, 1.0f, 2e-3);
}

TEST_F(DressUpTouchTest, FingersThatStartOnOnePixelScaleByOne) {
    Frame({{0, TouchPhase::Began, {300, 600}}, {1, TouchPhase::Began, {300, 600}}});
    Frame({{0, TouchPhase::Moved, {300, 600}}, {1, TouchPhase::Moved, {300, 600}}});
    Frame({{0, TouchPhase::Moved, {200, 600}}, {1, TouchPhase::Moved, {400, 600}}});
    // The distance before this frame was 0, which gives no usable ratio, so the factor is 1 and
    // the size stays.
    EXPECT_FLOAT_EQ(View().Targets().Size, 1.0f);
    Frame({{0, TouchPhase::Moved, {100, 600}}, {1, TouchPhase::Moved, {500, 600}}});
    // Now there is a distance of 200 to compare with: 400 / 200 = 2.
    EXPECT_NEAR(View().Targets().Size, 2.0f, 1e-4);
    RunSeconds(0.5);
    // A division by the zero distance would have left an infinite or undefined scale on the node.
    EXPECT_TRUE(std::isfinite(root->LocalScale().x));
}

TEST_F(DressUpTouchTest, ADoubleTapEndsTheGestureAndLeavesTheRestOfTheTouchInert) {
    Frame({{0, TouchPhase::Began, {300, 600}}});
    Frame({{0, TouchPhase::Ended, {300, 600}}});
    Frame();
    // The second touch begins 2 px from the first tap and soon after it, which makes it a double
    // tap. The same finger then moves on by 98 and 100 px, which would turn the avatar if the
    // gesture were still alive.
    Frame({{0, TouchPhase::Began, {302, 600}}});
    Frame({{0, TouchPhase::Moved, {400, 600}}});
    Frame({{0, TouchPhase::Moved, {500, 600}}});
    EXPECT_FLOAT_EQ(View().Targets().Rotate, 0);
}

TEST_F(DressUpTouchTest, ASteadyDragFrameAllocatesNothing) {
    // The drag is started and moved outside the count, so that only a frame in the middle of a
    // drag is measured.
    Frame({{0, TouchPhase::Began, {300, 600}}});
    Frame({{0, TouchPhase::Moved, {310, 600}}});
    Frame({{0, TouchPhase::Moved, {320, 600}}});
    float x = 320;
    const int allocations = test::CountAllocations([&] {
        x += 10;
        engine::Input::Deliver(0, TouchPhase::Moved, {x, 600});
        // The helper and the controller are called directly in place of RunFrames, so the count
        // covers just the delivery and these two steps, not the rest of the engine's frame.
        helper->HandleInput(1.f / 30);
        helper->CameraController()->OnUpdate(1.f / 30);
    });
    EXPECT_EQ(allocations, 0);
}

TEST(DressUpTapMove, IsATwentiethOfTheScreensDiagonal) {
    // 720 x 1280: √(518400 + 1638400) × 0.05
    EXPECT_NEAR(BaseSceneController::MaxTapMove(), 73.43f, 0.01f);
}

}  // namespace
}  // namespace diorama

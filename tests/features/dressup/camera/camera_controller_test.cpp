/*
 * Drives a DressUpCameraController on a bare node, with no touch input and no loaded avatar. The
 * tests switch framings, swipe and pinch by direct calls, then advance time through Step. A
 * gesture changes the controller's targets at once, while the shown parameters and the root's
 * transform follow over the stepped frames, so most checks come after enough frames to settle.
 * Expected positions, sizes and angles are worked out for a screen 1280 high.
 */
#include "features/dressup/camera/camera_controller.h"

#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using LookMode = DressUpCameraController::LookMode;

class DressUpViewTest : public test::EngineTest {
protected:
    // Applied at once, so a test starts settled at size 1 and root height 0.9. The members below
    // are already built when this body runs.
    DressUpViewTest() { view.SwitchSpriteCamera(LookMode::BODY, true); }

    // The count is tested before it is lowered, so Step(0) or a negative count updates nothing.
    void Step(int frames = 1) {
        while (frames-- > 0) view.OnUpdate(static_cast<float>(kFrameSeconds));
    }
    const DressUpCameraController::CameraParameter& Shown() const { return view.GetCameraParam(); }

    Ref<engine::Node> root = engine::Node::Create("avatar");
    // Built from root, so root has to stay declared above it.
    DressUpCameraController view{root};
};

TEST_F(DressUpViewTest, AFramingAppliedAtOnceSetsTheRootsYawHeightAndScale) {
    EXPECT_FLOAT_EQ(Shown().Rotate, 0);
    // The yaw on the node is 180 plus Rotate, so a Rotate of 0 stands at 180.
    EXPECT_NEAR(root->EulerAngles().y, 180, 1e-3);
    EXPECT_NEAR(root->Position().y, 0.9f, 1e-5);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1.0f);
}

TEST_F(DressUpViewTest, TheStandKeepsUnderTheFeetAtEverySizeAndGoesNoFurther) {
    const Ref<engine::Node> stand = engine::Node::Create("stand");
    // Height 7 is far from the 0.9 expected two lines on, so SetStand itself has to move the
    // stand; x and z are set off zero so that a change in either would show.
    stand->SetPosition({0.5f, 7, 2});
    view.SetStand(stand);
    EXPECT_NEAR(stand->Position().y, 0.9f, 1e-5);
    // Not applied at once, so the 40 frames below cover the glide and the pinch together, and the
    // stand has to match the root in each of them, not just at the end.
    view.SwitchSpriteCamera(LookMode::FULL, false);
    view.OnPinch(1.4f, 0, 0);
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(stand->Position().y, root->Position().y);
        EXPECT_FLOAT_EQ(stand->LocalScale().x, root->LocalScale().x);
    }
    // It does not turn with her, and stays where the scene put it across the floor.
    EXPECT_FLOAT_EQ(stand->Position().x, 0.5f);
    EXPECT_FLOAT_EQ(stand->Position().z, 2);
    EXPECT_FLOAT_EQ(stand->EulerAngles().y, 0);

    view.SetStand(nullptr);
    const float left = stand->Position().y;
    // This moves the root at once, so a stand that was still attached would change height with it.
    view.SwitchSpriteCamera(LookMode::BODY, true);
    EXPECT_FLOAT_EQ(stand->Position().y, left);
}

// However big and low she is made, in every framing, the room's floor stays under her and under a
// piece of the stand; once she is back up, the room stands where the scene put it.
TEST_F(DressUpViewTest, TheRoomGoesDownWithHerSoThatTheFloorCutsNeitherHerNorTheStand) {
    constexpr float kFloor = -1.1f;
    const Ref<engine::Node> room = engine::Node::Create("room");
    room->SetPosition({0, 0.25f, 3});
    // The second argument is the floor's height in the scene: −1.1 within the room plus the room's
    // own 0.25 gives −0.85.
    view.SetRoom(room, kFloor + 0.25f);
    EXPECT_FLOAT_EQ(room->Position().y, 0.25f);
    const auto floorCutsNothing = [&] {
        const float floor = kFloor + room->Position().y;
        // How far the root stands above the floor. At rest in the body framing that is 0.9 −
        // (−0.85) = 1.75. The least allowed grows with the shown size, because the stand is scaled
        // with the avatar.
        const float standShown = root->Position().y - floor;
        EXPECT_GE(standShown + 1e-4f, DressUpCameraController::kStandShown * Shown().Size);
        EXPECT_LE(room->Position().y, 0.25f + 1e-5f);
        EXPECT_FLOAT_EQ(room->Position().z, 3);
    };
    const float height = static_cast<float>(engine::Platform::Get().screen.height);
    float lowest = 0.25f;
    for (const LookMode mode : {LookMode::BODY, LookMode::FULL, LookMode::HEAD}) {
        SCOPED_TRACE(static_cast<int>(mode));
        view.SwitchSpriteCamera(mode, true);
        floorCutsNothing();
        view.OnPinch(3, 0, 0);
        Step(20);
        view.OnPinchEnd();
        for (const float drag : {-0.4f, 0.4f}) {
            // A swipe over the full height moves the target by 12, so 0.4 of it asks for 4.8 up or
            // down, well past what a framing keeps after release.
            view.OnSwipe(0, drag * height);
            for (int frame = 0; frame < 60; ++frame) {
                Step();
                floorCutsNothing();
                lowest = std::min(lowest, room->Position().y);
            }
            view.OnSwipeEnd();
            Step(60);
            floorCutsNothing();
        }
    }
    // Shows that the drags did push the room down from 0.25; without this, the checks above could
    // hold for a room that was barely moved.
    EXPECT_LT(lowest, 0);
    view.SwitchSpriteCamera(LookMode::BODY, true);
    EXPECT_FLOAT_EQ(room->Position().y, 0.25f);

    view.SetRoom(nullptr, 0);
    // The full framing puts the root at −1.03, below the resting floor at −0.85, so a room still
    // attached would have to go down here.
    view.SwitchSpriteCamera(LookMode::FULL, true);
    EXPECT_FLOAT_EQ(room->Position().y, 0.25f);
}

TEST_F(DressUpViewTest, EachFramingGlidesToItsSizeAndHeight) {
    struct Case {
        LookMode mode;
        float size, y;
    };
    // BODY comes last because the fixture starts in it: as the first case its scale would already
    // be 1.0 after one step, and the check for being on its way would fail.
    for (const Case& c : {Case{LookMode::HEAD, 1.78f, -1.08f}, Case{LookMode::FULL, 1.6f, -1.03f},
                          Case{LookMode::BODY, 1.0f, 0.9f}}) {
        view.SwitchSpriteCamera(c.mode, false);
        Step();
        EXPECT_NE(root->LocalScale().x, c.size);  // On its way, not there.
        Step(60);
        EXPECT_NEAR(root->LocalScale().x, c.size, 1e-3);
        EXPECT_NEAR(root->Position().y, c.y, 1e-3);
    }
}

TEST_F(DressUpViewTest, ASwipeOfATenthOfTheHeightTurnsTheTargetBy66AgainstTheFinger) {
    // Half of the tenth is passed because ScaleHelper hands on half of the finger's move. 64 /
    // 1280 × −1320 = −66.
    const float tenth = 1280 / 10.f;
    view.OnSwipe(tenth * 0.5f, 0);
    EXPECT_NEAR(view.Targets().Rotate, -66, 1e-3);
    Step(30);  // The finger rests: the shown yaw follows.
    EXPECT_NEAR(Shown().Rotate, -66, 0.5);
    view.OnSwipeEnd();
    Step(30);
    EXPECT_NEAR(Shown().Rotate, -66, 0.5);
}

TEST_F(DressUpViewTest, ATargetMoreThanHalfATurnAwayIsTakenTheShortWay) {
    view.OnSwipe(1280 * 0.2f, 0);  // -264 degrees
    Step();
    // −264 is more than half a turn, so the update brings it to −264 + 360 = 96. The shown yaw
    // then starts upward from 0 instead of going down.
    EXPECT_NEAR(view.Targets().Rotate, 96, 1e-3);
    EXPECT_GT(Shown().Rotate, 0);
}

TEST_F(DressUpViewTest, APinchSpringsBackIntoTheFramingsSizesOnceTheFingersLift) {
    struct Case {
        LookMode mode;
        float dp;
        float settled;
    };
    for (const Case& c : {Case{LookMode::BODY, 0.5f, 1.0f}, Case{LookMode::BODY, 2.5f, 1.78f},
                          Case{LookMode::HEAD, 1.5f, 1.781f}, Case{LookMode::FULL, 0.1f, 1.6f}}) {
        view.SwitchSpriteCamera(c.mode, true);
        for (int frame = 0; frame < 20; ++frame) {
            // The factor multiplies the target size, so it is given once; the 1 in later frames
            // keeps the fingers down without scaling further.
            view.OnPinch(frame == 0 ? c.dp : 1.f, 0, 0);
            Step();
            // The target may lie outside the limits, as with 1.0 × 0.5 = 0.5, but the shown size
            // has to stay within them in each frame, both while pinching and while springing back.
            EXPECT_GE(Shown().Size, DressUpCameraController::MinLimitedSize);
            EXPECT_LE(Shown().Size, DressUpCameraController::MaxLimitedSize);
        }
        view.OnPinchEnd();
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            EXPECT_GE(Shown().Size, DressUpCameraController::MinLimitedSize);
            EXPECT_LE(Shown().Size, DressUpCameraController::MaxLimitedSize);
        }
        EXPECT_NEAR(Shown().Size, c.settled, 2e-3) << static_cast<int>(c.mode) << " " << c.dp;
    }
}

TEST_F(DressUpViewTest, TheBodyFramingsHeightRangeSlidesWithTheSize) {
    view.OnPinch(1.78f, 0, 0);  // Up to the head's size: the range is then [0.409, 3.0].
    Step(40);
    view.OnSwipe(0, -1280 * 0.1f);  // 1.2 lower
    Step(40);
    view.OnSwipeEnd();
    view.OnPinchEnd();
    Step(60);
    EXPECT_NEAR(Shown().Size, 1.78f, 2e-3);
    // 1.9 − 1.2 = 0.7 lies above the lower end of 0.409 for this size, so letting go does not pull
    // it back.
    EXPECT_NEAR(Shown().Height, 0.7f, 0.02f);

    view.SwitchSpriteCamera(LookMode::BODY, true);
    // The same swipe aims at 0.7 again, but at size 1 that is below the range, so the release
    // brings the height back up.
    view.OnSwipe(0, -1280 * 0.1f);
    Step(40);
    view.OnSwipeEnd();
    Step(60);
    EXPECT_NEAR(Shown().Height, 1.899f, 2e-3);  // At size 1 the floor is 1.899.
}

}  // namespace
}  // namespace diorama

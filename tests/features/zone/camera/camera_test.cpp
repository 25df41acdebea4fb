#include "engine/render/camera.h"
#include "features/zone/camera/camera.h"
#include "features/zone/zone_module.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

/// The zone camera of a room that has opened.
class ZoneCameraTest : public ZoneTest {
protected:
    static Ref<CObject> Camera() { return FindZoneCamera(Zone()); }
    static float Height() { return Camera()->GetComp<CameraDataComponent>()->Heigh(); }
};

TEST_F(ZoneCameraTest, HomeLooksFromAboveAndPreviewLevel) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Camera());
    EXPECT_TRUE(Camera()->IsInState<PersonalZoneCameraStateHome>());
    EXPECT_EQ(Height(), -4);
    EXPECT_FALSE(Camera()->GetComp<CameraDataComponent>()->IsLockSpringMode);
    const auto view = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->GetNode()->ActiveInHierarchy());

    Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 1}});
    EXPECT_TRUE(Camera()->IsInState<PersonalZoneCameraStateCenter>());
    EXPECT_EQ(Height(), 0);
    EXPECT_TRUE(Camera()->GetComp<CameraDataComponent>()->IsLockSpringMode);
}

// The loading card stands on the colour that the room's backdrop shows, not on white, from the
// first frame that the zone camera draws.
TEST_F(ZoneCameraTest, TheCameraClearsToTheBackdropsColourFromTheStart) {
    OpenZone("10001");
    ASSERT_TRUE(RunUntil([] {
        const auto create =
            Zone() ? Zone()->GetAbility<PersonalZoneCreateCameraAbility>() : nullptr;
        return create && create->Camera() && create->Camera()->IsActiveAndEnabled();
    }));
    const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    EXPECT_EQ(camera->backgroundColor, Color::FromBytes(255, 226, 235));
}

TEST_F(ZoneCameraTest, TheHomeViewFramesTheWholeRoomAtOnce) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto grid = Zone()->GetComp<SpaceCameraGridDataComponent>();
    const Vector3 size(grid->CameraMaxSize - grid->CameraMinSize);
    ASSERT_GT(size.x, 0);
    const Vector3 centre = Vector3(grid->CameraMinSize + grid->CameraMaxSize) * 0.125f;
    const auto data = Camera()->GetComp<CameraDataComponent>();
    EXPECT_EQ(data->VCenter.x, centre.x);
    EXPECT_EQ(data->VCenter.z, centre.z);
    // The diagonal with a margin of 30 %, across the screen's width.
    const auto view = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    const float fit = std::hypot(size.x, size.z) * 0.25f * 1.3f / (2 * view->Aspect());
    EXPECT_NEAR(view->orthographicSize, fit, 1e-4f);
}

TEST_F(ZoneCameraTest, FramedStatesTakeTheirHeightsOnEntry) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto enter = [&]<class T>(Args args) {
        Camera()->EnterState<PersonalZoneCameraNoneState>();
        Camera()->EnterState<T>(std::move(args));
        return Height();
    };
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({}), -4);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, true}), -4);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, false}), 0);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateGift>({}), -4.5f);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStatePost>({true, true}), -6.5f);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateHome>({false, -2.0f}), -2);
    // Absent arguments keep what the last entry gave.
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateHome>({}), -2);

    // Entering the current state again changes nothing.
    Camera()->EnterState<PersonalZoneCameraStateEdit>({true, true});
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, false}), 0);
    Camera()->EnterState<PersonalZoneCameraStateEdit>({true, true});
    EXPECT_EQ(Height(), 0);
    EXPECT_FALSE(Camera()->GetComp<CameraDataComponent>()->SpringSwipeMode);
}

TEST_F(ZoneCameraTest, TheCameraFocusesOnTheOwnersAvatar) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto avatar = Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar("10001_10001");
    ASSERT_TRUE(avatar);
    ASSERT_TRUE(RunUntil([&] { return AvatarAnchors::Of(avatar).has_value(); }));
    const auto anchors = *AvatarAnchors::Of(avatar);
    EXPECT_GT(anchors.head.y, anchors.body.y);

    const auto data = Camera()->GetComp<CameraDataComponent>();
    const auto focus = Zone()->GetAbility<SpaceCameraFocusAbility>();
    focus->FocusPlayer("10001_10001", 3.5f, true);
    // The wanted orthographic size, whatever zoom multiplier the room's framing set.
    EXPECT_GT(data->BaseScale(), 1);
    EXPECT_FLOAT_EQ(data->m_fSize() * data->BaseScale(), 3.5f);
}

TEST_F(ZoneCameraTest, TheBrushOrbitsAndAClickEndsTheDrag) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto data = Camera()->GetComp<CameraDataComponent>();
    PersonalZoneBrushSpaceCamera brush(Zone());
    const float yaw = data->m_v3Angle().y;

    brush.OneFingerDown();
    brush.UpdateDrag({100, 400});
    brush.UpdateDrag({160, 400});
    EXPECT_NE(data->m_v3Angle().y, yaw);
    brush.EndDrag();
    EXPECT_EQ(data->InputState, InputState::DragEnd);

    // A click in the middle of a drag makes the next step start a new drag, from its own point.
    brush.UpdateDrag({100, 400});
    brush.Click();
    const float afterClick = data->m_v3Angle().y;
    brush.UpdateDrag({300, 400});
    EXPECT_EQ(data->m_v3Angle().y, afterClick);

    brush.SetEnabled(false);
    brush.UpdateDrag({500, 400});
    EXPECT_EQ(data->m_v3Angle().y, afterClick);
}

TEST_F(ZoneCameraTest, TheSecondInputSettlesOnTheNearestListedYaw) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto input = Camera()->AddAbility<PersonalZoneCameraInputAbility1>();
    const auto data = Camera()->GetComp<CameraDataComponent>();
    data->SetLimitAngleY(-1000, 1000);  // The zone's own ±30° would hide the turns.
    const auto settle = [&](float shownYaw) {
        // At rest where it is shown.
        data->Shadow().Angle.y = shownYaw;
        data->Setm_v3Angle({data->m_v3Angle().x, shownYaw, 0});
        data->m_Moment.Angle.y = 0;
        data->InputState = InputState::DragEnd;
        RunFrames();
        EXPECT_EQ(data->InputState, InputState::None);
        return data->m_v3Angle().y;
    };
    // No angles: the drag ends where it is.
    EXPECT_EQ(settle(20), 20);

    input->spaceAngles = {0, 90, 180, 270};
    EXPECT_EQ(settle(100), 90);
    EXPECT_EQ(settle(-100), -90);
    EXPECT_EQ(settle(45), 0);  // A tie goes to the first listed.
}

}  // namespace
}  // namespace diorama

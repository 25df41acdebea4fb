#include "engine/render/camera.h"
#include "features/zone/camera/camera.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/zone_module.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/allocations.h"
#include "support/near.h"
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

/// The controls at the foot of the screen that stand across from a box, as the bound sees them.
int FootControlsOver(const Rect& box, std::span<const Rect> controls, float screenHeight) {
    int over = 0;
    for (const Rect& control : controls) {
        const bool foot = control.Center().y <= screenHeight * 0.5f;
        const bool across = std::min(box.Max().x, control.Max().x) - std::max(box.x, control.x) > 1;
        if (foot && across && box.y < control.Max().y - 0.5f) ++over;
    }
    return over;
}

// Pinched in so far that the front gifts would sink under 装扮小屋, the target rises just far
// enough that each stands above the foot controls it meets; pinched back out, it comes down to
// where the pan alone leaves it. The frame step allocates nothing while it bounds.
TEST_F(ZoneCameraTest, APinchKeepsTheFrontGiftsAboveTheFootControls) {
    OpenZone("10001", 1);
    ASSERT_TRUE(UntilShown());
    const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    std::vector<Rect> controls;
    ASSERT_TRUE(RunUntil([&] {
        CollectSceneControls(nullptr, controls);
        return GiftBoxesOnScreen(*Zone(), *camera).size() == 7 && !controls.empty();
    }));
    ASSERT_TRUE(Camera()->IsInState<PersonalZoneCameraStateCenter>());
    const auto data = Camera()->GetComp<CameraDataComponent>();
    const auto update = Camera()->GetAbilityByBaseClass<CameraUpdateAbility>();
    const float framed = data->m_fSize();
    const float height = static_cast<float>(camera->PixelArea().height);
    const auto covered = [&] {
        data->JumpToTargets();
        update->SetCameraParam(camera, data->Shadow());
        CollectSceneControls(nullptr, controls);
        int over = 0;
        for (const Rect& box : GiftBoxesOnScreen(*Zone(), *camera)) {
            over += FootControlsOver(box, controls, height);
        }
        return over;
    };
    EXPECT_EQ(covered(), 0);

    data->Setm_fSize(framed * 0.7f);
    data->Setm_v3TargetPos(Vector3(0));
    ASSERT_GT(covered(), 0);  // Where the pan box alone leaves it.
    update->ClampPosition();
    const Vector3 held = data->m_v3TargetPos();
    EXPECT_GT(glm::length(held), 0.1f);
    EXPECT_EQ(covered(), 0);
    // Just far enough: a little less would leave a box under a control.
    data->Setm_v3TargetPos(held * 0.9f);
    EXPECT_GT(covered(), 0);

    data->Setm_v3TargetPos(held);
    covered();
    data->MoveMode = UpdateMode::Free;
    update->UpdateCameraParams();
    EXPECT_EQ(test::CountAllocations([&] { update->UpdateCameraParams(); }), 0);

    data->Setm_fSize(framed);
    data->Setm_v3TargetPos(held);
    data->JumpToTargets();
    update->ClampPosition();
    EXPECT_THAT(data->m_v3TargetPos(), test::Near(Vector3(0), 0.05f));
    EXPECT_EQ(covered(), 0);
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

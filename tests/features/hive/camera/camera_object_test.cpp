/*
 * Drives the hive camera's input and update abilities directly on an opened apartment and reads
 * the results from the CameraDataComponent that they share. A gesture changes m_Current, the
 * target framing, at once, so that is read with no frame in between. Shadow() holds the framing
 * that is shown, and after a gesture it is read once frames have run. Most tests first frame a
 * room through the zone's show-all ability, because the pan range depends on the framing and on
 * the screen's aspect.
 */
#include "features/hive/camera/camera_object.h"

#include <cmath>

#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "space/camera/camera_data_component.h"
#include "space/document/scene_object_component.h"
#include "support/allocations.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveCameraObjectTest : public test::HiveAppTest {
protected:
    void SetUp() override {
        OpenHive("880001");
        RunFrames(30);
    }

    static CameraDataComponent& Data() { return *Camera()->GetComp<CameraDataComponent>(); }
    static Ref<HiveCameraInputAbility> Input() {
        return Camera()->GetAbility<HiveCameraInputAbility>();
    }
    static Ref<HiveCameraUpdateAbility> Update() {
        return Camera()->GetAbility<HiveCameraUpdateAbility>();
    }
    static Ref<engine::Camera> EngineCamera() {
        return Camera()->GetComp<SceneObjectComponent>()->GetCamera();
    }
    // Places the camera on a room in one step, without the flight that focusing a room starts, so
    // callers can read Shadow() with no frames run. The slot must hold a room, since its pointer
    // is used unchecked; 880001 has slots 0 to 2.
    void FrameRoom(int slot) {
        Zone()->GetAbility<HiveZoneCameraShowAllAbility>()->ShowAllSpace(
            Room(slot)->Transform()->Position(), Room(slot));
    }
};

TEST_F(HiveCameraObjectTest, TheCamerasUpdateAllocatesNothing) {
    // At rest, and while a finger pans it.
    EXPECT_EQ(test::CountAllocations([&] {
                  // Calls the update itself and not whole frames, so that allocations made
                  // elsewhere in a frame are not counted.
                  for (int i = 0; i < 10; ++i) Update()->UpdateCameraParams();
              }),
              0);
    // The finger stays down until after the second count, which therefore measures the update in
    // the dragging state.
    Input()->DragStart({300, 600});
    Input()->Draging({320, 640});
    EXPECT_EQ(test::CountAllocations([&] {
                  for (int i = 0; i < 10; ++i) Update()->UpdateCameraParams();
              }),
              0);
    Input()->DragEnd();
}

TEST_F(HiveCameraObjectTest, OneFingerPansAndNeverTurns) {
    FrameRoom(0);
    // A narrow screen, so that Near has some pan room.
    EngineCamera()->SetAspect(0.5f);
    // Framed again because the first framing was made with the aspect the camera had before.
    FrameRoom(0);
    const Vector3 before = Data().m_Current.Position;
    Input()->DragStart({360, 640});
    Input()->Draging({300, 600});
    EXPECT_EQ(Data().InputState, InputState::Draging);
    EXPECT_EQ(Data().MoveMode, UpdateMode::KalmanKey);
    EXPECT_NE(Data().m_Current.Position, before);
    // The finger moves 60 across and 40 along the other axis, and still the target angle is
    // exactly zero. The shown angle below gets a tolerance because it is read after 30 frames of
    // updates.
    EXPECT_EQ(Data().m_Current.Angle, Vector3(0));
    Input()->DragEnd();
    EXPECT_EQ(Data().InputState, InputState::DragEnd);
    RunFrames(30);
    EXPECT_NEAR(glm::length(Data().Shadow().Angle), 0, 1e-4);

    // A tap only resets the input; a locked camera ignores the finger.
    Input()->Click();
    // The drag above left DragEnd behind, so None shows that the tap cleared it.
    EXPECT_EQ(Data().InputState, InputState::None);
    Data().LockCamera();
    const Vector3 locked = Data().m_Current.Position;
    Input()->DragStart({100, 100});
    Input()->Draging({200, 300});
    EXPECT_EQ(Data().m_Current.Position, locked);
    // Still None from the tap: a locked camera does not even record that a drag began.
    EXPECT_EQ(Data().InputState, InputState::None);
    Data().UnLockCamera();
}

TEST_F(HiveCameraObjectTest, APinchScalesByTheFingersRatioAndCoincidentFingersOnlyPan) {
    struct Pinch {
        const char* name;
        Vector2 from1, from2, to1, to2;
        float factor;  ///< Of the target size; 1 where no ratio can be taken.
    };
    // The factor is the old finger distance over the new one. Apart: 120 / 240 = 0.5, so a size of
    // 8 becomes 4. Together: 240 / 120 = 2, so 8 becomes 16 before clamping. From one point the
    // old distance is 0, which gives no usable ratio, and the size stays 8.
    const Pinch cases[] = {
        {"apart", {300, 600}, {420, 600}, {240, 600}, {480, 600}, 0.5f},
        {"together", {240, 600}, {480, 600}, {300, 600}, {420, 600}, 2},
        {"from one point", {360, 600}, {360, 600}, {300, 640}, {420, 640}, 1},
    };
    for (const Pinch& each : cases) {
        SCOPED_TRACE(each.name);
        // Set again for each case, since the pinch before it left its own size here.
        Data().m_Current.Size = 8;
        Data().MaxSize = 10;
        const Vector3 before = Data().m_Current.Position;
        Input()->TwoDragStart(each.from1, each.from2);
        Input()->TwoDraging(each.to1, each.to2);
        const float size = Data().m_Current.Size;
        EXPECT_TRUE(std::isfinite(size));
        EXPECT_NEAR(size, std::clamp(8 * each.factor, Data().LimitMinSize(), Data().LimitMaxSize()),
                    1e-4);
        EXPECT_EQ(Data().ScaleMode, UpdateMode::KalmanKey);
        // Equal sums mean equal midpoints, without halving. The first two cases keep the midpoint
        // at (360, 600), so nothing is asked of the position; the third moves it to (360, 640) and
        // must pan.
        if (each.to1 + each.to2 != each.from1 + each.from2) {
            EXPECT_NE(Data().m_Current.Position, before);
        }
        Input()->TwoDragEnd();
        EXPECT_EQ(Data().ScaleMode, UpdateMode::Target);
        // Lets the updates carry the target into the shown size, where a NaN or an infinity would
        // also turn up.
        RunFrames(5);
        EXPECT_TRUE(std::isfinite(Data().Shadow().Size));
    }
}

TEST_F(HiveCameraObjectTest, NearPansAFractionOfTheRoomThatWidensAsTheCameraComesCloser) {
    EngineCamera()->SetAspect(0.5f);
    FrameRoom(1);
    // 6.8 is the size of the Near view, so this is the pan factor a user has right after flying to
    // a room.
    EXPECT_NEAR(Update()->GetPositionFactor(6.8f, 0.55f), 0.11f, 0.005f);
    EXPECT_GT(Update()->GetPositionFactor(4, 0.55f), Update()->GetPositionFactor(6.8f, 0.55f));
    // From the widest size out, the camera cannot pan at all.
    EXPECT_EQ(Update()->GetPositionFactor(Data().MaxSizeClamp * 2, 0.55f), 0);
}

TEST_F(HiveCameraObjectTest, OtherCamerasArePlacedAsIfTheCentreWereTheOrigin) {
    FrameRoom(2);
    const auto node = engine::Node::Create("other");
    const auto other = node->AddComponent<engine::Camera>();
    Update()->ApplyParamToCamera(other, Data().Shadow());
    EXPECT_NEAR(other->orthographicSize, 6.8f, 1e-4);
    // The other camera's node stands at the main camera's position less VCenter, so the difference
    // of the two positions gives VCenter back.
    EXPECT_NEAR(
        glm::distance(EngineCamera()->GetNode()->Position() - node->Position(), Data().VCenter), 0,
        1e-3);
    node->Destroy();
}

}  // namespace
}  // namespace diorama

/*
 * Sends long presses and drags at an open hive and reads the camera's state and target back to see
 * what they did. The fixture opens the hive and runs it for a second before a test takes its first
 * reading. One test compares a press that drifts with one that holds still; the other sends the
 * same drag twice, at rest and during a flight.
 */
#include "features/hive/touch/brushes.h"

#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

class HiveBrushesTest : public test::HiveAppTest {
protected:
    void SetUp() override {
        SkipNotices();
        OpenHive("880001");
        RunSeconds(1);
    }
    static Vector3 CameraTarget() {
        return FindZoneCamera(Zone())->GetComp<CameraDataComponent>()->m_Current.Position;
    }
};

TEST_F(HiveBrushesTest, ALongPressThatStaysPutTapsTheRoomAndOneThatMovesDoesNothing) {
    const Vector3 before = CameraTarget();
    // This press ends 41 units from where it began, so it must not count as a tap: the state is
    // still Far half a second later.
    LongPress(FloorOf(1), FloorOf(1) + Vector2(0, 41));
    RunSeconds(0.5);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
    // The camera stays while the brush has the finger.
    EXPECT_NEAR(glm::distance(CameraTarget(), before), 0, 1e-4);

    LongPress(FloorOf(1), FloorOf(1));
    EXPECT_EQ(Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId(), "10002");
    EXPECT_TRUE(UntilRest());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
}

TEST_F(HiveBrushesTest, TheCameraPansFromTheSkyButNotDuringAFlight) {
    const Vector3 before = CameraTarget();
    const Vector2 sky = ScreenOf(Vector3(0, 40, 0));
    Touch(engine::TouchPhase::Began, sky);
    // Steps of 20 add up to 120 at the sixth, the point where the finger then lifts, so the
    // release itself adds no movement.
    for (int step = 1; step <= 6; ++step) {
        Touch(engine::TouchPhase::Moved, sky + Vector2(20.0f * float(step), 0));
    }
    Touch(engine::TouchPhase::Ended, sky + Vector2(120, 0));
    EXPECT_GT(glm::distance(CameraTarget(), before), 1e-3);

    Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(Room(1), State::FarToNearMoving);
    RunFrames(3);
    // The reference is read anew in mid-flight, because the first drag and the flight have both
    // moved the target since the test began.
    const Vector3 flying = CameraTarget();
    Touch(engine::TouchPhase::Began, sky);
    for (int step = 1; step <= 6; ++step) {
        Touch(engine::TouchPhase::Moved, sky + Vector2(20.0f * float(step), 0));
    }
    Touch(engine::TouchPhase::Ended, sky + Vector2(120, 0));
    // The drag neither moved the target nor dropped the flight's end.
    EXPECT_NEAR(glm::distance(CameraTarget(), flying), 0, 1e-4);
    EXPECT_TRUE(UntilRest());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
}

}  // namespace
}  // namespace diorama

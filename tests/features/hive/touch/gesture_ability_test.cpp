/*
 * Checks the gesture layer of an open hive through the ability that owns it: its switches, its
 * picking, a tap made from code, and its removal. The steps share one hive and run in order, since
 * the id focused by the coded tap is what the later check on switched-off input compares with.
 */
#include "features/hive/touch/gesture_ability.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveGestureAbilityTest : public test::HiveAppTest {};

TEST_F(HiveGestureAbilityTest, TheLayerFollowsTheCameraAndItsSwitchesReachIt) {
    SkipNotices();
    OpenHive("880001");
    const auto gestures = Zone()->GetAbility<HiveZoneGestureAbility>();
    ASSERT_TRUE(gestures->Receiver());
    ASSERT_TRUE(gestures->Recognisers());
    const auto data = FindZoneCamera(Zone())->GetComp<CameraDataComponent>();

    // One switch has to reach two places, the receiver's camera input and the camera's own data,
    // so both are read after each change.
    gestures->OnSetInputCameraEnable(false);
    EXPECT_FALSE(gestures->Receiver()->GetCameraInput()->Enabled());
    EXPECT_FALSE(data->EnableUpdate);
    gestures->OnSetInputCameraEnable(true);
    EXPECT_TRUE(gestures->Receiver()->GetCameraInput()->Enabled());
    EXPECT_TRUE(data->EnableUpdate);

    EXPECT_EQ(gestures->SelectCSObject(FloorOf(1))->GetContext<SpaceIdContext>()->SpaceId, "10002");
    EXPECT_FALSE(gestures->GetCurrentBrush());
    // A tap made from code runs the tool as a finger's would.
    gestures->TriggerOperationClick(CSOType::Block, gestures->SelectCSObject(FloorOf(1)));
    EXPECT_EQ(Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId(), "10002");

    gestures->OnSetInputEnable(false);
    Tap(FloorOf(0));
    RunFrames(2);
    EXPECT_EQ(Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId(), "10002");

    // The test's own reference keeps the ability readable after the zone drops it; by then it has
    // no receiver and picks nothing, even at a point that gave 10002 before.
    Zone()->RemoveAbility<HiveZoneGestureAbility>();
    EXPECT_FALSE(gestures->Receiver());
    EXPECT_FALSE(gestures->SelectCSObject(FloorOf(1)));
}

}  // namespace
}  // namespace diorama

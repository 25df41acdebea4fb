/*
 * Retries a load that was refused and checks when the zone leaves the special state. An override
 * makes the first load fail, the retry is started through the special state's panel, and the reply
 * to it decides between the preview with a built room and staying where it was.
 */
#include "entity/ui/cso_ui.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/states/special_state_panel.h"
#include "features/zone/zone_module.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/space_contexts.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::kGetSpace;
using ::test::ZoneTest;

TEST_F(ZoneTest, ARetryStaysSpecialUntilTheReplyAndThenShowsTheRoom) {
    // One override spoils the first load alone, so the retry gets the sample room.
    phone.Override(kGetSpace, {.code = -109, .msg = "网络不给力"}, 1);
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());

    // The delay opens a gap in which the retry is running, and the next ten frames must show no
    // change of state or panel.
    phone.Delay(kGetSpace, 1, 1);
    MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()->OnRetry();
    RunFrames(10);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());

    ASSERT_TRUE(RunUntil([] { return !Zone()->IsInState<PersonalZoneSpecialState>(); }));
    EXPECT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    // The states take over once the new room stands, so that the camera frames it near, as a
    // first visit does, and not the whole room from afar.
    EXPECT_TRUE(AllCreated<SpaceCreateCompleteFlagComponent>(
        *Zone()->GetCollection<SpaceCreateCompleteFlagComponent>()));
    RunFrames(5);
    const auto& camera = *FastCamera(FindZoneCamera(Zone())).CameraData();
    // The near framing is a size of 6.8 divided by the camera's base scale; a base scale of 2,
    // say, gives 3.4.
    EXPECT_FLOAT_EQ(camera.m_Current.Size, 6.8f / camera.m_Current.BaseScale);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());
    ASSERT_TRUE(Room());
    EXPECT_TRUE(Zone()->GetContext<SpaceIdContext>());
    EXPECT_GT(PersonalZoneSpaceBuilder::Export(Room(), false, false)->FurnitureList.size(), 0u);
}

TEST_F(ZoneTest, AFailedRetryKeepsTheSpecialState) {
    // Two refusals, one for the first load and one for the retry.
    phone.Override(kGetSpace, {.code = -109, .msg = "网络不给力"}, 2);
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()->OnRetry();
    EXPECT_TRUE(RunUntilRecord({{"reply", kGetSpace}, {"code", -109}}));
    RunFrames(5);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
    EXPECT_EQ(StateCode(), SpaceState::Normal);
}

}  // namespace
}  // namespace diorama

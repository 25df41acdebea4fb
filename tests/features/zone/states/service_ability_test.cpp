/*
 * Runs two scenarios against an opened zone: a friend's avatar created from a host message, and a
 * camera message sent while the room is still being fetched.
 */
#include "features/zone/states/preview_state.h"
#include "features/zone/zone_module.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::kGetSpace;
using ::test::ZoneTest;

TEST_F(ZoneTest, AFriendOnTheOnlineListJoinsTheRoom) {
    OpenZone("10001", 1);
    ASSERT_TRUE(UntilShown());
    Message("onlineListChange", {{"userid", "10003"}, {"nickname", "桃桃"}, {"selected", 1}});
    EXPECT_TRUE(Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar("10001_10003"));
}

TEST_F(ZoneTest, TheCameraMessageWaitsForTheFirstShownState) {
    // Holding back the first get_space reply makes the message arrive before any room has been
    // shown.
    phone.Delay(kGetSpace, 1, 1);
    OpenZone("10001");
    const host::Reply reply = Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 1}});
    EXPECT_EQ(reply.result, true);
    EXPECT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
}

}  // namespace
}  // namespace diorama

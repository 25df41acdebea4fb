/*
 * Opens a zone and checks that CameraBounds, given the zone's room objects, matches the grid's
 * corners before a turn and follows the room's transform after it.
 */
#include "features/zone/camera/grid_size_ability.h"
#include "engine/scene/node.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/zone_module.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/grid/space_grid_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

TEST_F(ZoneTest, TheCameraBoundsAreTheRoomsGridTurnedWithTheRoom) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto& grid = *Room()->GetComp<SpaceGridDataComponent>()->spaceGrid;
    const auto rooms = Zone()->GetCollection<SpaceIdDataComponent>()->ObjectList();
    auto [min, max] = PersonalZoneGridSizeAbility::CameraBounds(rooms);
    EXPECT_EQ(min, grid.RoomMin());
    EXPECT_EQ(max, grid.RoomMax());

    Room()->Transform()->SetLocalEulerAngles({0, 90, 0});
    std::tie(min, max) = PersonalZoneGridSizeAbility::CameraBounds(rooms);
    // A quarter turn reverses one axis, so the corners have to be put back in order. Width and
    // depth also trade places: a 4 by 6 room would span 6 along x.
    EXPECT_LE(min.z, max.z);
    EXPECT_EQ(max.x - min.x, grid.RoomMax().z - grid.RoomMin().z);
}

}  // namespace
}  // namespace diorama

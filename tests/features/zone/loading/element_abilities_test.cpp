/*
 * Opens a sample zone from the fake host and exports it back into records, so that the loaded
 * objects can be compared with the JSON they came from. The room export's first flag decides
 * whether the avatar list is filled or null. The second test edits the sample before it opens the
 * zone.
 */
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/visit/visit_page.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

TEST_F(ZoneTest, AnExportGivesBackTheLoadedRoom) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const host::Json& stored = phone.Sample("rooms")["10001"]["space_info"]["sf_space"];

    const auto room = PersonalZoneSpaceBuilder::Export(Room(), false, false);
    EXPECT_EQ(room->SpaceId, "10001");
    EXPECT_EQ(room->BlockList.size(), stored["block_infos"].size());
    // With the room's unread notes, which hang in it though the document does not hold them.
    const std::size_t notes =
        Room()->GetComp<PersonalZoneSpaceNoteDataComponent>()->LocalNotes().size();
    EXPECT_EQ(room->FurnitureList.size(), stored["all_furniture_infos"].size() + notes);
    EXPECT_EQ(room->DataVersion, 3);
    EXPECT_TRUE(room->AvatarList.IsNull());
    const auto withAvatars = PersonalZoneSpaceBuilder::Export(Room(), true, false);
    EXPECT_FALSE(withAvatars->AvatarList.IsNull());

    const auto zone = PersonalZoneBuilder::Export(Zone(), true, false);
    ASSERT_TRUE(zone->space_common);
    EXPECT_EQ(zone->space_common->LightModel.size(), 1u);
    EXPECT_TRUE(zone->space_common->BackgroundModel);
    // The zone's export holds the same room, so its furniture count must agree with that of the
    // room exported alone, notes included.
    EXPECT_EQ(zone->sf_space->FurnitureList.size(), room->FurnitureList.size());
}

TEST_F(ZoneTest, OfThreeLightsOneIsMade) {
    host::Json& lights = phone.Sample("rooms")["10001"]["space_info"]["space_common"]["light"];
    // Three light entries go in before the zone opens, and the export must hold one.
    lights = {{{"asset_id", "209061255602958337"}},
              {{"asset_id", "140100100000000003"}},
              {{"asset_id", "140100100000000004"}}};
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(PersonalZoneBuilder::Export(Zone(), false, false)->space_common->LightModel.size(),
              1u);
}

}  // namespace
}  // namespace diorama

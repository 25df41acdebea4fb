#include "features/zone/loading/zone_faster.h"

#include <gtest/gtest.h>

#include "features/zone/loading/room_faster.h"
#include "zone_support/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

// Each property fetches its part the way the builders add it: a wrong type, or a data component
// asked for as an ability, shows as a null on an opened zone.
TEST_F(ZoneTest, TheZoneAndRoomAccessorsAnswerEveryPartTheirBuildersAdd) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto zone = FastPersonalZone(Zone());
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(zone.Name()) << #Name;
    DIORAMA_PERSONAL_ZONE_PARTS(DIORAMA_EXPECT_PART)
#undef DIORAMA_EXPECT_PART

    const auto room = FastPersonalZoneSpace(Room());
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(room.Name()) << #Name;
    DIORAMA_PERSONAL_ZONE_SPACE_PARTS(DIORAMA_EXPECT_PART)
#undef DIORAMA_EXPECT_PART
    EXPECT_EQ(FastPersonalZoneSpace(Room()).SpaceIdData()->SpaceId(), "10001");
}

}  // namespace
}  // namespace diorama

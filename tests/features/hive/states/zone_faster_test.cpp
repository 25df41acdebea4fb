#include "features/hive/states/zone_faster.h"

#include <gtest/gtest.h>

#include "features/hive/backdrop/bg_view.h"
#include "features/hive/tips/avatar_tip_view.h"
#include "features/hive/tips/avatar_waiting_view.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "space/camera/space_shadow.h"
#include "space/grid/views/placeable_sync_views.h"
#include "support/hive/hive_app_test.h"
#include "support/parts.h"

namespace diorama {
namespace {

// clang-format off
/// The views that the apartment's builder adds.
#define DIORAMA_HIVE_ZONE_VIEWS(X)                    \
    X(GetView, SpaceShadowViewComponent)             \
    X(GetView, HiveAvatartipView)                    \
    X(GetView, HiveAvatarWaitingView)                \
    X(GetView, HiveBgView)

/// What the apartment's room builder adds: a zone room's parts but its area type, world grid key
/// and selection, and the slot, the ban and the gift view of an apartment's room.
#define DIORAMA_HIVE_SPACE_PARTS(X)                   \
    X(GetComp, SpaceIdDataComponent)                 \
    X(GetComp, PersonalZoneSpaceMetaDataComponent)   \
    X(GetComp, PersonalZoneSpaceVersionDataComponent) \
    X(GetComp, HiveZonePosIndexDataComponent)        \
    X(GetComp, SpaceGridDataComponent)               \
    X(GetComp, SpaceLocalColiderDataComponent)       \
    X(GetComp, HiveSpaceBanStatusDataComponent)      \
    X(GetAbility, PersonalZoneSpaceIMAbility)        \
    X(GetAbility, SpaceElementsAbility)              \
    X(GetAbility, SpaceGridAbility)                  \
    X(GetAbility, SpaceAvatarAbility)                \
    X(GetAbility, SpaceFurnitureAbility)             \
    X(GetAbility, SpaceContainerAbility)             \
    X(GetAbility, SpaceWallOrnamentAbility)          \
    X(GetAbility, PersonalZoneSpaceSyncAbilityComponent) \
    X(GetAbility, RayTestAbilityComponet)            \
    X(GetAbility, SpaceGridViewAbility)              \
    X(GetAbility, SpaceAvatarInteractAbility)        \
    X(GetAbility, SpaceBlockAbilityComponent)        \
    X(GetContext, SpaceTransformContext)             \
    X(GetContext, SpaceIdContext)                    \
    X(GetContext, SpaceFuncContext)                  \
    X(GetView, SpaceAvatarInteractAnimView)          \
    X(GetView, SpacePlaceableObjSyncView)            \
    X(GetView, HiveGiftView)
// clang-format on

class HiveZoneFasterTest : public test::HiveAppTest {};

// Each property fetches its part the way the builders add it: a wrong type, or a data component
// asked for as an ability, shows as a null on an opened apartment.
TEST_F(HiveZoneFasterTest, TheApartmentAndItsRoomsCarryEveryPartOfTheirKinds) {
    OpenHive("880001");
    {
        const auto cso = Zone();
        ASSERT_TRUE(cso);
        const auto parts = FastHiveZone(cso);
        DIORAMA_HIVE_ZONE_PARTS(DIORAMA_EXPECT_PART)
        DIORAMA_HIVE_ZONE_VIEWS(DIORAMA_EXPECT_HAS)
    }
    const auto cso = Room(0);
    ASSERT_TRUE(cso);
    DIORAMA_HIVE_SPACE_PARTS(DIORAMA_EXPECT_HAS)
    EXPECT_FALSE(FastPersonalZoneSpace(cso).SpaceSelectionAbility())
        << "the apartment keeps the selection for all its rooms";
    EXPECT_TRUE(FastHiveZone(Zone()).SpaceSelectionAbility());
}

}  // namespace
}  // namespace diorama

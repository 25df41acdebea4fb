/*
 * Opens the sample zone and asks its accessors for the parts listed in their macros. Each list
 * takes another macro and applies it to its entries with a fetch method, an accessor name and a
 * type; the tests pass in macros that turn an entry into an expectation. The second test finds one
 * element of each kind through its marker component, and also checks the views and the parts that
 * depend on the element's type.
 */
#include "features/zone/loading/zone_faster.h"

#include <gtest/gtest.h>

#include "catalog/pavra_schema.pb.h"
#include "features/zone/loading/room_faster.h"
#include "space/document/kind_markers.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_subview_photo_and_text.h"
#include "space/elements/container_view.h"
#include "space/elements/environment_views.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/furniture_view.h"
#include "space/elements/kuakua_view.h"
#include "space/elements/music_wall_view.h"
#include "space/elements/place_obj_view.h"
#include "space/elements/shell_views.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/wall_ornament_view.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

// Each property fetches its part the way the builders add it: a wrong type, or a data component
// asked for as an ability, shows as a null on an opened zone.
TEST_F(ZoneTest, TheZoneAndRoomAccessorsAnswerEveryPartTheirBuildersAdd) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto zone = FastPersonalZone(Zone());
// Only Name is used: the entry becomes a call on the local called zone, and the text after the
// arrow names the accessor in a failure.
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(zone.Name()) << #Name;
    DIORAMA_PERSONAL_ZONE_PARTS(DIORAMA_EXPECT_PART)
#undef DIORAMA_EXPECT_PART

    const auto room = FastPersonalZoneSpace(Room());
// The same macro name is defined anew for the room, since its body has to call a different local;
// hence the undef after each use.
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(room.Name()) << #Name;
    DIORAMA_PERSONAL_ZONE_SPACE_PARTS(DIORAMA_EXPECT_PART)
#undef DIORAMA_EXPECT_PART
    EXPECT_EQ(FastPersonalZoneSpace(Room()).SpaceIdData()->SpaceId(), "10001");
}

/// The first live element of the zone that carries `Marker`.
template <class Marker>
Ref<CObject> FirstWith(const Ref<CObject>& zone) {
    // The collection may still list destroyed elements, so those are passed over; without a live
    // one the result is null and the caller's ASSERT stops the test.
    for (const auto& element : zone->GetCollection<Marker>()->ObjectList()) {
        if (!element->Destroyed()) return element;
    }
    return nullptr;
}

/// What a furniture carries only when its record names a gift or a post.
bool OnlyForAGiftOrAPost(std::string_view part) {
    // These accessors may rightly be null on the sample's furniture, so the checks below leave
    // them out by name.
    return part == "GiftId" || part == "PersonalZoneFurnitureGiftStatusData" || part == "ContentId";
}

#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(parts.Name()) << #Name;
// Here Fetch is the method itself, such as GetView or GetComp, called on a local named element.
#define DIORAMA_EXPECT_HAS(Fetch, Type) EXPECT_TRUE(element->Fetch<Type>()) << #Type;
/// The element that `found` names carries every part of `PARTS` through its accessor, and `View`.
#define DIORAMA_EXPECT_KIND(found, Fast, PARTS, View) \
    {                                                 \
        const auto element = (found);                 \
        ASSERT_TRUE(element) << #Fast;                \
        const auto parts = Fast(element);             \
        PARTS(DIORAMA_EXPECT_PART)                    \
        DIORAMA_EXPECT_HAS(GetView, View)             \
    }

// Every kind of element that a zone's room is built of, on the sample room that has each: the
// accessor's parts and the builder's views and other parts.
TEST_F(ZoneTest, EachKindOfElementInTheZoneCarriesEveryPartOfItsKind) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto zone = Zone();
    {
        const auto element = FirstWith<SpaceCSOFurnitureComponent>(zone);
        ASSERT_TRUE(element);
        const auto parts = FastFurniture(element);
// The preprocessor cannot drop an entry from a list, so the name is turned into text and tested at
// run time. For GiftId the expectation is skipped; for names outside the three it is made.
#define DIORAMA_EXPECT_FURNITURE_PART(Fetch, Name, Type) \
    if (!OnlyForAGiftOrAPost(#Name)) EXPECT_TRUE(parts.Name()) << #Name;
        DIORAMA_FURNITURE_PARTS(DIORAMA_EXPECT_FURNITURE_PART)
        DIORAMA_EXPECT_HAS(GetView, FurnitureViewComponent)
        DIORAMA_EXPECT_HAS(GetView, FurnitureHighlightView)
        DIORAMA_EXPECT_HAS(GetView, PlaceObjViewComponent)
    }
    const auto block = FirstWith<SpaceCSOBlockComponent>(zone);
    // Checked on its own first, because the floor and the wall below are reached through this
    // block.
    ASSERT_TRUE(block);
    // The macro's braces give each use its own element and parts, so several can stand in one
    // scope.
    DIORAMA_EXPECT_KIND(block, FastBlock, DIORAMA_BLOCK_PARTS, BlockViewComponent)
    DIORAMA_EXPECT_KIND(FastBlock(block).Floor()->Floor(), FastFloor, DIORAMA_FLOOR_PARTS,
                        FloorViewComponent)
    DIORAMA_EXPECT_KIND(FastBlock(block).LeftWall()->Wall(), FastWall, DIORAMA_WALL_PARTS,
                        WallViewComponent)
    DIORAMA_EXPECT_KIND(FirstWith<SpaceCSOLightComponent>(zone), FastLight, DIORAMA_LIGHT_PARTS,
                        LightViewComponent)
    DIORAMA_EXPECT_KIND(FirstWith<SpaceCSOBackgroundComponent>(zone), FastBackground,
                        DIORAMA_BACKGROUND_PARTS, BackgroundViewComponent)
    DIORAMA_EXPECT_KIND(FirstWith<SpaceCSOClimateComponent>(zone), FastClimate,
                        DIORAMA_CLIMATE_PARTS, ClimateViewComponent) {
        // A praise board and a music wall each have their own ability and views.
        const auto element = FirstWith<WallOrnamentTypeComponent>(zone);
        ASSERT_TRUE(element);
        const auto parts = FastWallOrnament(element);
        const auto type = parts.WallOrnamentType()->Value();
        // These two abilities depend on the ornament's type, so the shared check leaves them out;
        // further down they are compared with the type.
        const std::string_view own[] = {"WallOrnamentKuaKuaAbility",
                                        "WallOrnamentMusicWallAbility"};
#define DIORAMA_EXPECT_SHARED_PART(Fetch, Name, Type) \
    if (std::ranges::find(own, #Name) == std::end(own)) EXPECT_TRUE(parts.Name()) << #Name;
        DIORAMA_WALL_ORNAMENT_PARTS(DIORAMA_EXPECT_SHARED_PART)
#undef DIORAMA_EXPECT_SHARED_PART
        DIORAMA_EXPECT_HAS(GetView, WallOrnamentViewComponent)
        const bool kuakua = type == ::Asset::WallOrnamentType_Kuakua;
        const bool music = type == ::Asset::WallOrnamentType_Music;
        // Fails if the first ornament is of a third type, for which the comparisons below would
        // only prove absence.
        EXPECT_TRUE(kuakua || music) << "the sample room hangs a board or a music wall";
        // Comparing with the flag checks both ways: a praise board must have the part, and a music
        // wall must not.
        EXPECT_EQ(static_cast<bool>(parts.WallOrnamentKuaKuaAbility()), kuakua);
        EXPECT_EQ(static_cast<bool>(element->GetView<KuaKuaViewComponent>()), kuakua);
        EXPECT_EQ(static_cast<bool>(element->GetView<KuaKuaTitleViewComponent>()), kuakua);
        EXPECT_EQ(static_cast<bool>(parts.WallOrnamentMusicWallAbility()), music);
        EXPECT_EQ(static_cast<bool>(element->GetView<MusicWallViewComponent>()), music);
    }
    {
        // A container is a furniture with its own marker in place of the furniture's.
        const auto element = FirstWith<SpaceCSOContainerComponent>(zone);
        ASSERT_TRUE(element);
        const auto parts = FastFurniture(element);
// The string_view makes this a comparison of text; two bare literals would be compared by address.
// The furniture marker is skipped here and then expected to be null.
#define DIORAMA_EXPECT_SHARED_PART(Fetch, Name, Type)                                  \
    if (#Name != std::string_view("SpaceCSOFurniture") && !OnlyForAGiftOrAPost(#Name)) \
        EXPECT_TRUE(parts.Name()) << #Name;
        DIORAMA_FURNITURE_PARTS(DIORAMA_EXPECT_SHARED_PART)
#undef DIORAMA_EXPECT_SHARED_PART
        EXPECT_FALSE(parts.SpaceCSOFurniture());
        DIORAMA_EXPECT_HAS(GetComp, SpaceCSOContainerComponent)
        DIORAMA_EXPECT_HAS(GetComp, FeedContentInfoComponent)
        DIORAMA_EXPECT_HAS(GetComp, ContainerTypeDataComponent)
        DIORAMA_EXPECT_HAS(GetComp, ContainerActionComponent)
        DIORAMA_EXPECT_HAS(GetComp, ZoneOnVisibleMsgComponent)
        DIORAMA_EXPECT_HAS(GetView, FurnitureViewComponent)
        DIORAMA_EXPECT_HAS(GetView, FurnitureHighlightView)
        DIORAMA_EXPECT_HAS(GetView, PlaceObjViewComponent)
        DIORAMA_EXPECT_HAS(GetView, ContainerAnimationPlayerView)
        DIORAMA_EXPECT_HAS(GetView, ContainerView)
        // Only a photo wall shows pictures and words.
        const bool photoWall = element->GetComp<ContainerTypeDataComponent>()->Value() ==
                               ::Asset::ContainerWallType_PhotoWall;
        // Pins the sample itself: with another container type the next two checks would only show
        // that the photo parts are absent.
        EXPECT_TRUE(photoWall) << "the sample room's container is a photo wall";
        EXPECT_EQ(static_cast<bool>(element->GetAbility<ContainerPhotoAndTextAbility>()),
                  photoWall);
        EXPECT_EQ(static_cast<bool>(element->GetView<ContainerSubviewPhotoAndText>()), photoWall);
    }
}

#undef DIORAMA_EXPECT_FURNITURE_PART
#undef DIORAMA_EXPECT_KIND
#undef DIORAMA_EXPECT_HAS
#undef DIORAMA_EXPECT_PART

}  // namespace
}  // namespace diorama

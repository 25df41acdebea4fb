/*
 * Checks the walls of a loaded room: which ornaments it shows, when its music plays, and how
 * publish and delete events change the photo wall. The wall's posts are read as a list of ids in
 * which pinned ones carry a mark, so one comparison covers both order and pinning. The posts
 * arrive after the room is shown, so the tests wait for them before they send events or compare
 * lists.
 */
#include <set>

#include "catalog/pavra_schema.pb.h"
#include "features/zone/components.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/states/home_state.h"
#include "features/zone/zone_module.h"
#include "services/users/content_info.h"
#include "space/elements/container_components.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_builder.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

/// The sample user's room, with its photo wall and music wall.
class ZoneWallsTest : public ZoneTest {
protected:
    // Returns the first photo wall among the room's containers, or null if there is none. Posts()
    // uses the result unchecked, so the room and its wall must exist before it is called.
    static Ref<CObject> PhotoWall() {
        for (const auto& wall : Room()->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
            if (wall->GetComp<ContainerTypeDataComponent>()->Value() ==
                ::Asset::ContainerWallType_PhotoWall)
                return wall;
        }
        return nullptr;
    }

    static std::vector<std::string> Posts() {
        std::vector<std::string> ids;
        for (const auto& post : PhotoWall()->GetComp<FeedContentInfoComponent>()->Value()) {
            // A pinned post gets a "^" at its end: id "top" with feed_top 1 reads "top^", with
            // feed_top 0 just "top".
            ids.push_back(post->content_id + (post->feed_top == 1 ? "^" : ""));
        }
        return ids;
    }

    void Publish(const std::string& id, const std::string& spaceId, int feedTop) {
        phone.SendEvent("kContentPublishNotification", {{"publish_scene", 1},
                                                        {"content_id", id},
                                                        {"space_id", spaceId},
                                                        {"feed_top", feedTop}});
        // The event is handled in the frames after it is sent, so callers can compare the wall as
        // soon as this returns.
        RunFrames(3);
    }
};

TEST_F(ZoneWallsTest, TheRoomShowsItsWallsAndPlaysItsMusicWall) {
    OpenZone("10001", 1);
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(PhotoWall());
    ASSERT_TRUE(RunUntil([] { return !Posts().empty(); }));
    // A set, so the test is about which kinds of ornament exist and not how many of each.
    std::set<::Asset::WallOrnamentType> ornaments;
    for (const auto& ornament : Room()->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        ornaments.insert(ornament->GetComp<WallOrnamentTypeComponent>()->Value());
    }
    EXPECT_EQ(ornaments, std::set{::Asset::WallOrnamentType_Music});
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    EXPECT_TRUE(RunUntil([&] { return audio->IsPlaying(); }));

    // Back to the card stops the music.
    Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 0}});
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
    EXPECT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(ZoneWallsTest, APublishedPhotoGoesOnlyOntoItsOwnRoomsWallsAfterThePinnedOnes) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(RunUntil([] { return !Posts().empty(); }));
    const std::vector<std::string> loaded = Posts();

    Publish("elsewhere", "10002", 0);
    EXPECT_EQ(Posts(), loaded);

    Publish("pinned", "10001", 1);
    Publish("fresh", "", 0);
    std::vector<std::string> expected = loaded;
    // Example: a wall of a^, b becomes pinned^, a^, b, and then pinned^, a^, fresh, b. The search
    // below has to follow this insert, which invalidates earlier iterators.
    expected.insert(expected.begin(), "pinned^");
    const auto firstUnpinned =
        std::ranges::find_if(expected, [](const std::string& id) { return !id.ends_with('^'); });
    expected.insert(firstUnpinned, "fresh");
    EXPECT_EQ(Posts(), expected);

    // A wall of pinned posts alone takes an unpinned one at its end.
    PhotoWall()->GetComp<FeedContentInfoComponent>()->SetValue({});
    Publish("top", "10001", 1);
    Publish("last", "10001", 0);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"top^", "last"}));

    phone.SendEvent("kContentDeleteNotification",
                    {{"publish_scene", 1}, {"content_id", "top"}, {"space_id", "10001"}});
    // Only "last" is left once "top" has been deleted by its content id.
    EXPECT_TRUE(RunUntil([] { return Posts().size() == 1; }));
}

}  // namespace
}  // namespace diorama

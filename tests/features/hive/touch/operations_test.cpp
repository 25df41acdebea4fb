/*
 * Taps rooms, avatars and photo walls in a running hive and checks what each tap leads to: a
 * flight, an invitation, a selection or a page. Results are read from the zone's components and
 * from the phone's journal of calls. Tests of the near tools first go through `NearRoom`, which
 * taps the room from afar and waits for the camera to rest. Sample data has to be changed before
 * the hive is opened.
 */
#include "features/hive/touch/operations.h"

#include "engine/physics/colliders.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "space/camera/camera_data_component.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/gestures/space_selection_ability.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

class HiveOperationsTest : public test::HiveAppTest {
protected:
    // The hive is not opened here because the tests need different ones, and one of them edits the
    // sample contents first.
    HiveOperationsTest() { SkipNotices(); }

    /// The first entity with `T` in that member's room.
    template <class T>
    static Ref<CObject> InRoom(std::string_view spaceId) {
        for (const auto& entity : Zone()->GetCollection<T>()->ObjectList()) {
            const auto context = entity->template GetContext<SpaceIdContext>();
            if (context && context->SpaceId == spaceId) return entity;
        }
        return nullptr;
    }
    /// A point of the wall's collider, near one of its ends, as far on the screen from where
    /// `avatar` stands as the wall allows.
    static Vector2 ScreenOfWallBeside(const Ref<CObject>& wall, const Ref<CObject>& avatar) {
        const auto bounds =
            wall->Transform()->GetComponentInChildren<engine::Collider>()->WorldBounds();
        const Vector2 away = ScreenOfCollider(avatar);
        // Starts from the centre, so that is the answer if no end lies farther from the avatar on
        // the screen.
        Vector2 best = ScreenOf(bounds.center);
        for (const Vector3& step :
             {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            // The factor keeps the point short of the edge of the bounds. With extents of 2 along
            // x, the step (1, 0, 0) lands 1.4 from the centre and leaves y and z alone.
            const Vector2 at = ScreenOf(bounds.center + step * bounds.Extents() * 0.7f);
            // Distances are compared on the screen and not in the world, because the tap is a
            // screen point and must miss the avatar as the camera sees her.
            if (glm::distance(at, away) > glm::distance(best, away)) best = at;
        }
        return best;
    }
    static std::string Focused() {
        return Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId();
    }
    std::size_t Invites() {
        return phone.journal.Find({{"call", "GroupChatInfoService/inviteToMiniGroup"}}).size();
    }
    std::size_t Pushes(const std::string& route) {
        // The pattern names only part of a record: a push that also carries its own parameters
        // still matches by its route.
        return phone.journal
            .Find({{"call", "PageRouterService/push"}, {"params", {{"routePath", route}}}})
            .size();
    }
    void NearRoom(int slot) {
        // Taps from Far, so the camera must be there on entry. The half seconds before and after
        // keep this tap apart from those of the test around it.
        RunSeconds(0.5);
        Tap(FloorOf(slot));
        // A failed assertion here leaves this helper but not the calling test, which then goes on
        // with the camera wherever it stands.
        ASSERT_TRUE(UntilRest());
        ASSERT_EQ(CameraState(), static_cast<int>(State::Near));
        RunSeconds(0.5);
    }
};

TEST_F(HiveOperationsTest, AFarTapFliesToAMembersRoomAndAnEmptyRoomInvitesOnce) {
    OpenHive("880001");
    Tap(FloorOf(2));
    RunFrames(2);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "GroupChatInfoService/inviteToMiniGroup"}, {"params", {{"groupid", "880001"}}}}));
    // The same tool serves the next tap, and remembers the last invitation.
    Tap(FloorOf(2));
    RunSeconds(0.5);
    // The second tap follows the first at once and adds no invitation, even after half a second.
    // The third comes after that wait and is counted, so the total goes from 1 to 2.
    EXPECT_EQ(Invites(), 1u);
    Tap(FloorOf(2));
    RunSeconds(0.2);
    EXPECT_EQ(Invites(), 2u);

    Tap(FloorOf(1));
    // Read straight after the tap, while the flight is under way; the focused id is already the
    // new room's, before the camera arrives.
    EXPECT_EQ(CameraState(), static_cast<int>(State::FarToNearMoving));
    EXPECT_EQ(Focused(), "10002");
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
}

TEST_F(HiveOperationsTest, AVisitorsTapOnAnEmptyRoomInvitesNobody) {
    OpenHive("880003");
    Tap(FloorOf(4));
    // There is no record to wait for when nothing should happen, so a fixed time is given for a
    // wrong invitation to show up.
    RunSeconds(0.5);
    EXPECT_EQ(Invites(), 0u);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
}

TEST_F(HiveOperationsTest, NearARoomItsAvatarAndWallsAnswerAndANeighbourLeaves) {
    OpenHive("880001");
    NearRoom(1);
    const auto avatar = InRoom<SpaceCSOAvatarComponent>("10002");
    Tap(ScreenOfCollider(avatar));
    RunFrames(2);
    EXPECT_EQ(Zone()->GetAbility<SpaceSelectionAbility>()->SelectCSObject(), avatar);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
    // The zoom towards the avatar takes time, so the size is read after 1.5 seconds, although the
    // state has stayed Near throughout.
    RunSeconds(1.5);
    EXPECT_NEAR(FindZoneCamera(Zone())->GetComp<CameraDataComponent>()->m_Current.Size, 6.8f, 1e-3);

    // 10002 has posts: the wall opens its feed.
    Tap(ScreenOfCollider(InRoom<SpaceCSOContainerComponent>("10002")));
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "PageRouterService/push"},
         {"params",
          {{"routePath", "feed_page"}, {"params", {{"user_id", "10002"}, {"feed_type", 2}}}}}}));
    // The page opened by the wall is closed and the hive given a second to come back, since the
    // next taps are meant for the rooms.
    phone.pages.Close();
    RunSeconds(1);

    // A block of this room does nothing; one of the neighbour's returns to Far.
    Tap(FloorOf(1));
    RunFrames(2);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
    Tap(FloorOf(0));
    RunFrames(2);
    EXPECT_EQ(CameraState(), static_cast<int>(State::NearToFarMoving));
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(Focused(), "");
}

TEST_F(HiveOperationsTest, AnEmptyPhotoWallOfOnesOwnRoomOpensThePublishPage) {
    auto& contents = phone.Sample("contents");
    // Removes the posts of 10001 in place, through the reference into the phone's sample, before
    // the hive is opened. An entry without a `userid` takes the default and is kept.
    contents.erase(std::remove_if(contents.begin(), contents.end(),
                                  [](const host::Json& content) {
                                      return content.value("userid", "") == "10001";
                                  }),
                   contents.end());
    OpenHive("880001");
    NearRoom(0);
    // The owner stands before her wall and takes a tap on herself: tap the wall where she is not.
    Tap(ScreenOfWallBeside(InRoom<SpaceCSOContainerComponent>("10001"),
                           InRoom<SpaceCSOAvatarComponent>("10001")));
    EXPECT_TRUE(RunUntilRecord({{"call", "PageRouterService/push"},
                                {"params", {{"routePath", "space_content_publish_page"}}}}));
    // The publish page has to come instead of the feed and not as well as it, so the other route
    // is counted too.
    EXPECT_EQ(Pushes("feed_page"), 0u);
}

}  // namespace
}  // namespace diorama

/*
 * Builds a zone and a one-block room by hand and checks where a visiting avatar goes: onto free
 * floor, else onto a seat, else to a set place outside the room. The fixture loads the owner's
 * avatar, and several tests fill the floor with furniture before they ask for a visitor. Results
 * are read from the visitor's placement, sit and world components. Later events, such as furniture
 * landing on the visitor or the owner sitting down, must move it again.
 */
#include <gmock/gmock.h>

#include "entity/entity.h"
#include "features/zone/visit/avatar_ability.h"
#include "space/document/placement_components.h"
#include "space/document/room_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

using test::Record;
namespace Props = test::Props;

/// Nothing stands on it.
constexpr char kPlant[] = "130200100000000014";

/// The zone of "owner", whose one room of one block holds the owner's avatar; "me" visits.
class VisitorsTest : public test::RootTest {
protected:
    // The user id and the host's answers are set before the zone goes active, and the room gets
    // its components and abilities before the document and the owner's avatar are loaded into it.
    VisitorsTest() {
        DataCenter::Instance()->MyUserId = "me";
        // Replies with one entry for each requested id, so whichever user a test names has friend
        // info under that id.
        host->AnswerWith(HostApi::FriendService::kGetFriendInfo, [](const Json& param) {
            Json users = Json::array();
            for (const Json& id : param["userIds"])
                users.push_back({{"userinfos", {{"userid", id}}}});
            return users;
        });
        host->Answer(PersonalZoneAvatarAbility::onlineUrl, Json::object());
        zone->AddContext<SpaceIdContext>()->SpaceId = "owner";
        zone->AddComp<PersonalZoneDIYGiftDataComponent>()->AvatarPos = {40, 0, 40};
        visitors = zone->AddAbility<PersonalZoneAvatarAbility>();
        zone->Active(true);

        room->AddComp<SpaceIdDataComponent>("owner");
        room->AddComp<PersonalZoneSpaceMetaDataComponent>();
        room->AddComp<PersonalZoneSpaceVersionDataComponent>();
        room->AddContext<SpaceTransformContext>()->SpaceTransform = room->Transform();
        grid = room->AddAbility<SpaceGridAbility>();
        room->AddAbility<RayTestAbilityComponet>();
        furnitures = room->AddAbility<SpaceFurnitureAbility>();
        room->AddAbility<SpaceBlockAbilityComponent>();
        room->AddAbility<SpaceElementsAbility>();
        room->AddView<SpacePlaceableObjSyncView>();
        room->AddAbility<SpaceAvatarInteractAbility>();
        avatars = room->AddAbility<SpaceAvatarAbility>();
        auto document = test::ShellDocument(1);
        document->SpaceId = "owner";
        room->GetAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(
            New<SpaceMetaModel>(document));
        auto owner = New<SpaceAvatarModel>();
        owner->UserId = "owner";
        avatars->LoadAvatar(owner, {}, false);
        RunFrames(2);
    }

    ~VisitorsTest() override { zone->Destroy(); }

    // Avatars are found by space id and user id joined with an underscore, so the visitor "me" in
    // the space of "owner" is "owner_me".
    Ref<CObject> Visitor() const { return avatars->GetAvatar("owner_me"); }

    static const SpaceSitMap& SitOfVisitor(const Ref<CObject>& visitor) {
        return visitor->GetComp<AvatarInteractComponent>()->Sit;
    }

    /// Fills the floor with plants but for what `keep` leaves free.
    void Fill(const std::function<bool(int, int)>& keep) {
        // Steps of 4 from 0 to 12 on both axes give 16 spots, and each plant's id carries its own,
        // as plant4_8 does for x 4 and z 8.
        for (int x = 0; x < 16; x += 4) {
            for (int z = 0; z < 16; z += 4) {
                if (keep(x, z)) continue;
                furnitures->LoadFurniture<FurnitureBuilder>(
                    Record(fmt::format("plant{}_{}", x, z), kPlant, {x, 0, z}), false);
            }
        }
    }

    Ref<CObject> zone = CSO::Create("zone");
    Ref<CObject> room = CSO::CreateWithParent(zone, "room");
    Ref<PersonalZoneAvatarAbility> visitors;
    Ref<SpaceGridAbility> grid;
    Ref<SpaceFurnitureAbility> furnitures;
    Ref<SpaceAvatarAbility> avatars;
};

TEST_F(VisitorsTest, AVisitorStandsNearTheOwnerAndPopsUp) {
    visitors->CreateVisitorAvatarRandomPos("");
    const auto visitor = Visitor();
    ASSERT_TRUE(visitor);
    const auto placement = visitor->GetComp<SpacePlacementComponent>();
    ASSERT_TRUE(placement);
    EXPECT_TRUE(placement->IsEventColider());
    // The visitor takes no place in the grid and is listed with the room's local colliders
    // instead.
    EXPECT_FALSE(grid->GetSpace(visitor)->Have("owner_me"));
    EXPECT_THAT(room->GetComp<SpaceLocalColiderDataComponent>()->Coliders(),
                testing::Contains(visitor));
    EXPECT_TRUE(visitor->GetComp<AvatarStartLoadFlagComponent>()->WithBornAnim);

    // It pops up from the floor in 0.6 s, and is whole again.
    ASSERT_TRUE(
        RunUntil([&] { return visitor->GetView<AvatarViewComponent>()->root() != nullptr; }));
    const auto node = visitor->GetView<AvatarViewComponent>()->root();
    // Keeps the smallest height scale seen over 24 frames: it must dip under 0.95 and yet end at
    // 1, which shows that the animation both ran and finished.
    float lowest = 1;
    for (int frame = 0; frame < 24; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, node->LocalScale().y);
    }
    EXPECT_LT(lowest, 0.95f);
    EXPECT_NEAR(node->LocalScale().y, 1.0f, 1e-4);
    EXPECT_NEAR(node->LocalPosition().y, 0.0f, 1e-4);

    // A second insertion of the same visitor changes nothing.
    visitors->CreateVisitorAvatarRandomPos("me");
    EXPECT_EQ(Visitor(), visitor);
}

// A room whose document seats a friend: visitors come and go, and the friend keeps the seat.
TEST_F(VisitorsTest, AVisitorsComingAndGoingLeavesTheRoomsOwnPeopleWhereTheyAre) {
    const auto chair = furnitures->LoadFurniture<FurnitureBuilder>(
        Record("chair", Props::Armchair, {12, 0, 12}), false);
    // The chair has to report that its creation is complete before anyone is seated on it.
    ASSERT_TRUE(RunUntil([&] { return chair->GetComp<CreateCompleteComponent>()->Value(); }));
    auto record = New<SpaceAvatarModel>();
    record->UserId = "friend";
    record->SitOn->insert_or_assign("chair", {.PosIndex = 0, .AnimIndex = 0});
    const auto seated = avatars->LoadAvatar(record, {}, false);
    room->GetAbility<SpaceAvatarInteractAbility>()->SetSitInfo(seated, chair);
    RunFrames(2);

    visitors->CreateVisitorAvatarRandomPos("");
    ASSERT_TRUE(Visitor());
    EXPECT_TRUE(avatars->GetAvatar("owner_friend"));
    visitors->RemoveVisitorAvatar();
    EXPECT_FALSE(Visitor());

    EXPECT_TRUE(avatars->GetAvatar("owner_owner"));
    // Comparing with the earlier reference shows that the friend is the same object, not one
    // removed and loaded anew.
    ASSERT_EQ(avatars->GetAvatar("owner_friend"), seated);
    EXPECT_TRUE(seated->GetComp<AvatarInteractComponent>()->Sit.Find("chair"));
}

TEST_F(VisitorsTest, AVisitorMovesWhenFurnitureLandsOnIt) {
    visitors->CreateVisitorAvatarRandomPos("");
    const auto visitor = Visitor();
    const auto before = visitor->GetComp<SpacePlacementComponent>()->Pos();
    // The cube is put at the visitor's own position, so the visitor has to give way whatever spot
    // it was given.
    auto record = Record("cube", Props::Cube, before);
    furnitures->LoadFurniture<FurnitureBuilder>(record, false);
    RunFrames(2);
    EXPECT_NE(visitor->GetComp<SpacePlacementComponent>()->Pos(), before);
}

TEST_F(VisitorsTest, WithoutFloorAVisitorSitsAndWithoutASeatItWaitsOutside) {
    // Leaves two of the 16 spots without a plant; the chair then takes the one at (12, 12).
    Fill([](int x, int z) { return (x == 0 && z == 0) || (x == 12 && z == 12); });
    const auto chair = furnitures->LoadFurniture<FurnitureBuilder>(
        Record("chair", Props::Armchair, {12, 0, 12}), false);
    ASSERT_TRUE(RunUntil([&] { return chair->GetComp<CreateCompleteComponent>()->Value(); }));
    visitors->CreateVisitorAvatarRandomPos("");
    const auto visitor = Visitor();
    ASSERT_TRUE(visitor);
    EXPECT_TRUE(SitOfVisitor(visitor).Find("chair"));
    // Sitting is recorded on both sides, by furniture id on the visitor and by user id on the
    // chair, and the two must agree.
    EXPECT_TRUE(chair->GetComp<FurnitureInteractComponent>()->Sit.Find("me"));
    EXPECT_TRUE(visitor->GetComp<SpacePlacementComponent>()->IsEventColider());

    // Once the owner sits there, the next visitor waits outside.
    visitors->RemoveVisitorAvatar();
    EXPECT_FALSE(Visitor());
    EXPECT_TRUE(avatars->GetAvatar("owner_owner"));
    // Takes the chair for the owner, so the visitor created next finds neither floor nor seat.
    room->GetAbility<SpaceAvatarInteractAbility>()->Interact(
        chair, avatars->GetAvatar("owner_owner"), 0, 0);
    visitors->CreateVisitorAvatarRandomPos("");
    const auto outside = Visitor();
    ASSERT_TRUE(outside);
    const auto world = outside->GetComp<WorldPlacementComponent>();
    ASSERT_TRUE(world);
    // This is the gift component's AvatarPos as the fixture's constructor set it.
    EXPECT_EQ(world->Pos(), Vector3Int(40, 0, 40));
    EXPECT_EQ(world->Direction(), FaceDirection::FaceY);
    EXPECT_EQ(world->Rotation(), ObjRotation::Turn1);
    EXPECT_FALSE(grid->GetSpace(outside)->Have("owner_me"));

    // Re-placed with no room anywhere, it faces the other way.
    visitors->ResetVisitor(outside);
    // The first placement outside had Turn1, so the change to Zero proves that the reset ran even
    // though there was nowhere better to go.
    EXPECT_EQ(outside->GetComp<WorldPlacementComponent>()->Rotation(), ObjRotation::Zero);
}

TEST_F(VisitorsTest, AVisitorMakesWayWhenTheOwnerSitsDownBesideIt) {
    // Frees (8, 12) and (12, 12) for the sofa besides (0, 0), so 13 plants are placed.
    Fill([](int x, int z) { return (x == 0 && z == 0) || (z == 12 && (x == 8 || x == 12)); });
    const auto sofa =
        furnitures->LoadFurniture<FurnitureBuilder>(Record("sofa", Props::Sofa, {8, 0, 12}), false);
    ASSERT_TRUE(RunUntil([&] { return sofa->GetComp<CreateCompleteComponent>()->Value(); }));
    visitors->CreateVisitorAvatarRandomPos("");
    const auto visitor = Visitor();
    ASSERT_TRUE(SitOfVisitor(visitor).Find("sofa"));

    room->GetAbility<SpaceAvatarInteractAbility>()->Interact(
        sofa, avatars->GetAvatar("owner_owner"), 0, 1);
    RunFrames(2);
    // The visitor gives up the sofa to the owner and, with the floor full, ends outside the room.
    EXPECT_FALSE(SitOfVisitor(visitor).Find("sofa"));
    EXPECT_TRUE(visitor->HasComp<WorldPlacementComponent>());
}

TEST_F(VisitorsTest, TheServerHearsOfEnteringAndLeaving) {
    visitors->SetOnlineState(true);
    visitors->SetOnlineState(false);
    // Frames are run before the requests are read. Their order matters: entering must arrive first
    // with opt_type 1, leaving second with 2.
    RunFrames(2);
    const auto sent = host->Sent(PersonalZoneAvatarAbility::onlineUrl);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["space_id"], "owner");
    EXPECT_EQ(sent[0]["opt_type"], 1);
    EXPECT_EQ(sent[1]["opt_type"], 2);
}

}  // namespace
}  // namespace diorama

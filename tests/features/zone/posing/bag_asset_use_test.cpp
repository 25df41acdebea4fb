/*
 * Uses assets from the bag on the own avatar and checks three things: the answer, the components
 * of the avatar and the batches posted to the host. A posture is set as a motion, a seat is placed
 * in the room and sat on, and a held prop is placed out of the way and held. A batch is the list
 * of its op numbers, where 9 comes with placing a piece of furniture and 4 with the avatar's
 * change. In a room that is only visited the change stays local.
 */
#include "features/zone/posing/bag_asset_use.h"
#include "features/zone/sync/room_sync.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"
#include "support/zone/posture_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::PostureTest;

// The one call that carries the batches; its opt_list holds the ops in order.
constexpr char kInteract[] = "api/proxy/userspace/zone/interact";

// The posture that gets a seated avatar back on its feet.
constexpr char kStand[] = "203894894882910209";

// A posture that needs free floor, so a full room refuses it.
constexpr char kSleep[] = "320000000000000401";

// A seat that is placed from the bag, not one that already stands in the room.
constexpr char kBeanBag[] = "130200300000000001";

// A prop that the avatar holds in place of sitting on it.
constexpr char kCocoa[] = "130200300000000002";

TEST_F(PostureTest, APostureGoesToTheOwnAvatarAndOutAsOp4) {
    OpenZone("10001");
    EXPECT_EQ(Use(kSleep), kSleep);
    EXPECT_TRUE(Avatar()->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    // A posture places no furniture, so its batch holds op 4 alone.
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{4}}));
    const host::Json sent = phone.journal.Find({{"call", kInteract}}).back()["params"];
    EXPECT_EQ(sent["space_id"], "10001");
    EXPECT_EQ(sent["space_version"], 0);
}

TEST_F(PostureTest, AVisitorsAvatarChangesHereButNothingIsPosted) {
    OpenZone("10002");
    // The avatar's key joins the room's id and the user's: user 10001 in room 10002 is
    // 10002_10001.
    ASSERT_TRUE(RunUntil([] { return Avatar("10002_10001") != nullptr; }));
    const auto visitor = Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    std::optional<bool> applied;
    visitor->ProcessOwnMsg(
        {.assetId = kSleep, .callBack = [&](bool ok, const std::string&) { applied = ok; }});
    RunFrames(2);
    // The callback reports success although nothing goes to the host, so the answer cannot depend
    // on a reply.
    EXPECT_EQ(applied, true);
    EXPECT_TRUE(Avatar("10002_10001")->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    EXPECT_TRUE(Batches().empty());
}

TEST_F(PostureTest, WhatCannotBeUsedFromTheBagIsNotAnswered) {
    OpenZone("10001");
    const auto sync = Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    bool called = false;
    // Notes a call whatever its result, so an answer of false would fail the test too.
    const auto listen = [&](bool, const std::string&) { called = true; };
    // The asset is a usable one, so here it is the type of the message that rules it out.
    sync->ProcessOwnMsg({.type = motionType::Rotate, .assetId = kSleep, .callBack = listen});
    sync->ProcessOwnMsg({.assetId = "196074434229068115", .callBack = listen});  // a climate
    sync->ProcessOwnMsg({.assetId = "999", .callBack = listen});
    RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Batches().empty());
}

TEST_F(PostureTest, ABagSeatSeatsTheStandingAvatarWhereItFoundRoom) {
    OpenZone("10001");
    EXPECT_EQ(Use(kBeanBag), kBeanBag);
    const auto avatar = Avatar();
    // The avatar keeps the seat it brought under the element's id, and the same id has to lead to
    // the element and to the entry in Sit.
    const auto& bag = avatar->GetComp<AvatarBagSitFurnitureComponent>()->Furniture();
    ASSERT_EQ(bag.size(), 1u);
    const auto seat = Element(bag.begin()->first);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->GetComp<AssetIdComponent>()->AssetId(), kBeanBag);
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.Find(bag.begin()->first));
    // Sitting moves the avatar onto the seat's own position.
    EXPECT_EQ(avatar->GetComp<SpacePlacementComponent>()->Pos(),
              seat->GetComp<SpacePlacementComponent>()->Pos());
    // The seat has to exist before the avatar can refer to it, so op 9 precedes op 4 in one batch.
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{9, 4}}));
    const host::Json placed = phone.journal.Find({{"call", kInteract}}).back();
    // Type 1 marks a seat; the held prop further down goes out as type 2.
    EXPECT_EQ(placed["params"]["opt_list"][0]["opt_data"]["interact_type"], 1);
    EXPECT_EQ(placed["params"]["opt_list"][0]["opt_data"]["userid"], "10001");

    // The same seat again places nothing, and still says so with an empty batch.
    EXPECT_EQ(Use(kBeanBag), kBeanBag);
    // Still one seat: the asset is recognised as the one in use and no second copy is placed.
    EXPECT_EQ(avatar->GetComp<AvatarBagSitFurnitureComponent>()->Furniture().size(), 1u);
    EXPECT_EQ(Batches().back(), std::vector<int>{});

    // A posture stands it up at the corner of the room that it found.
    EXPECT_EQ(Use(kStand), kStand);
    // Standing up has to clear the seat entry, or the avatar would count as seated and standing at
    // once.
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.empty());
    EXPECT_EQ(Batches().back(), std::vector<int>{4});
}

TEST_F(PostureTest, AHeldPropIsParkedAndHeld) {
    OpenZone("10001");
    EXPECT_EQ(Use(kCocoa), kCocoa);
    const auto interact = Avatar()->GetComp<AvatarInteractComponent>();
    ASSERT_EQ(interact->Hold.size(), 1u);
    const auto cup = Element(interact->Hold.begin()->first);
    ASSERT_TRUE(cup);
    // The id in Hold and the pointer in holdFurniture must agree on one object, so the addresses
    // are compared.
    EXPECT_EQ(interact->holdFurniture.Find(interact->Hold.begin()->first)->get(), cup.get());
    // The cup is an element of the room but takes up no floor: it is parked at 999.
    EXPECT_EQ(cup->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(999));
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{9, 4}}));
    EXPECT_EQ(phone.journal.Find({{"call", kInteract}})
                  .back()["params"]["opt_list"][0]["opt_data"]["interact_type"],
              2);
}

TEST_F(PostureTest, AFullRoomToastsAndChangesNothing) {
    // One block, its floor covered with sofas: no room for a sleeping avatar.
    host::Json& room = phone.Sample("rooms")["10001"]["space_info"]["sf_space"];
    room["block_infos"] = host::Json::array({room["block_infos"][0]});
    host::Json sofas = host::Json::array();
    // The steps give x 0 and 8 and z 0, 4, 8 and 12: eight sofas that cover the 16 by 16 floor.
    for (int x = 0; x < 16; x += 8) {
        for (int z = 0; z < 16; z += 4) {
            sofas.push_back({{"object_id", fmt::format("sofa_{}_{}", x, z)},
                             {"asset_id", "130200100000000001"},
                             {"position", {{"x", x}, {"y", 0}, {"z", z}}},
                             {"rotation", 0},
                             {"direction", 2}});
        }
    }
    room["all_furniture_infos"] = sofas;
    OpenZone("10001");
    // No answer of success comes, and the toast is what tells the user.
    EXPECT_EQ(Use(kSleep), std::nullopt);
    EXPECT_TRUE(RunUntilRecord({{"toast", "空间不足，需要房主扩建"}}));
    EXPECT_FALSE(Avatar()->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    EXPECT_TRUE(Batches().empty());
}

}  // namespace
}  // namespace diorama

/*
 * Seats avatars on furniture through the fixture's `interact` and reads the outcome from both
 * sides: the avatar's own seat number and the furniture's map of sitters. It covers full sofas,
 * furniture that offers no seat, stored indices out of range, variants that advance, and the
 * status that depends on where the furniture comes from. A recording sync on the room's object
 * keeps what each change passes to it, so a test can also check what would be sent.
 */
#include <gmock/gmock.h>

#include "catalog/pavra_schema.pb.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/gift_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

using test::Record;
namespace Props = test::Props;
namespace Plays = test::Plays;

class SeatsTest : public test::InteractionTest {
protected:
    // Runs after the base fixture has built the room, and before a test seats anyone, so no
    // seating is missed.
    SeatsTest() { sync = room.cso->AddAbility<test::RecordingSync>(); }

    Ref<test::RecordingSync> sync;
};

TEST_F(SeatsTest, ASofaSeatsTwoAndRefusesTheThird) {
    const auto sofa = AddFurniture(Record("sofa", Props::Sofa, {4, 0, 20}));
    const auto a = AddAvatar("a", {0, 0, 0});
    const auto b = AddAvatar("b", {8, 0, 0});
    const auto c = AddAvatar("c", {16, 0, 0});

    EXPECT_TRUE(interact->SetAvatarFurnitureInteract(a, sofa));
    // Seat 0 is taken and seat 1 is still open. Once b has it, c is refused and keeps -1, the
    // value for no seat.
    EXPECT_TRUE(interact->CheckHasEmptySeat(sofa));
    EXPECT_TRUE(interact->SetAvatarFurnitureInteract(b, sofa));
    EXPECT_FALSE(interact->SetAvatarFurnitureInteract(c, sofa));
    EXPECT_EQ(SeatOf(a), 0);
    EXPECT_EQ(SeatOf(b), 1);
    EXPECT_EQ(SeatOf(c), -1);
    EXPECT_EQ(SitOf(sofa).size(), 2u);

    // Each seating went to the sync as one batch.
    EXPECT_THAT(sync->seated, testing::ElementsAre(a, b));

    // Seating one again moves it on to a free seat; a full sofa takes nobody.
    interact->StopInteract(a, false);
    EXPECT_TRUE(SitOf(sofa).empty());  // The sofa's whole map goes; b keeps its own entry.
    EXPECT_EQ(SeatOf(b), 1);
    EXPECT_TRUE(interact->SetAvatarFurnitureInteract(a, sofa));
    EXPECT_EQ(SeatOf(a), 0);  // 1 + 1 wraps round to 0.
    // b is counted too, although the stop emptied the sofa's map and b was not seated again.
    EXPECT_TRUE(interact->GetUsersByInteractFurnitureId("sofa").size() == 2);
}

TEST_F(SeatsTest, WrappedAndLiftedSeatsOfferNone) {
    const auto chair = AddFurniture(Record("chair", Props::Armchair, {4, 0, 20}));
    EXPECT_TRUE(interact->CheckHasEmptySeat(chair));

    auto giftRecord = Record("gift", Props::Armchair, {20, 0, 20});
    giftRecord->GiftId = "g1";
    const auto gift = AddFurniture(giftRecord);
    // Only the status changes between the two checks, so it alone closes and opens the seat:
    // Package offers none, Opening does.
    gift->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->SetCurrentStatus(
        GiftStatus::Package);
    EXPECT_FALSE(interact->CheckHasEmptySeat(gift));
    gift->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->SetCurrentStatus(
        GiftStatus::Opening);
    EXPECT_TRUE(interact->CheckHasEmptySeat(gift));

    // On a table its foot is off the floor.
    const auto table = AddFurniture(Record("table", Props::DiningTable, {20, 0, 4}));
    (void)table;
    // Same x and z as the table, but with y at 3. The query and the seating itself must both
    // refuse, so a caller that skips the query cannot seat anyone there.
    const auto lifted = AddFurniture(Record("lifted", Props::Armchair, {20, 3, 4}));
    EXPECT_TRUE(interact->CheckRootOnAir(lifted));
    EXPECT_FALSE(interact->CheckHasEmptySeat(lifted));
    EXPECT_FALSE(interact->SetAvatarFurnitureInteract(AddAvatar("a", {0, 0, 0}), lifted));
}

TEST_F(SeatsTest, SeatNumbersFromADocumentMayBeAnything) {
    const auto sofa = AddFurniture(Record("sofa", Props::Sofa, {4, 0, 20}));
    // A stored seat outside the sofa's two, and variants that it does not have.
    auto record = AvatarRecord("a", {0, 0, 0});
    // The sofa's seats are 0 and 1, so 7 names neither of them.
    record->SitOn->insert_or_assign("sofa", {.PosIndex = 7, .AnimIndex = -3});
    record->Motion->insert_or_assign(Plays::Pose, {.AnimIndex = -1});
    // No furniture here has this id, so the entry leads nowhere.
    record->HoldOn->insert_or_assign("nothing", {.AnimIndex = 99});
    const auto a = avatars->LoadAvatar(record, {}, false);
    interact->SetSitInfo(a, sofa);
    Settle();

    // The stored 7 fills neither real seat, so the sofa still has room, and b must get 0 or 1
    // whatever a's entry says.
    EXPECT_TRUE(interact->CheckHasEmptySeat(sofa));
    const auto b = AddAvatar("b", {8, 0, 0});
    ASSERT_TRUE(interact->SetAvatarFurnitureInteract(b, sofa));
    EXPECT_GE(SeatOf(b), 0);
    EXPECT_LT(SeatOf(b), 2);
    // Nothing is expected of these three results: the point is that they get through negative
    // indices without a crash or an exception.
    interact->SwitchCurrentNextAnim(a);
    interact->IsSwitchCurrentNextAnim(a);
    interact->InteractConflic(a, Plays::Stand, -5);
    // The last argument is the seat. Seat 9 does not exist and gives null; unlike a variant it
    // does not wrap.
    EXPECT_EQ(AvatarHelper::TryGetAnimation(Props::Sofa, 0, 9), nullptr);
    // Each of the sofa's seats lists one animation for the avatar: a later variant wraps round.
    const auto* sitting = AvatarHelper::GetAnimation(Props::Sofa, 3, 1);
    ASSERT_NE(sitting, nullptr);
    EXPECT_EQ(sitting->animation_id(), "Sit");
    // A negative variant gives null here instead of wrapping to the end.
    EXPECT_EQ(AvatarHelper::TryGetAnimation(Plays::Pose, -1, 0), nullptr);
    avatars->AvatarRemoveAll();
}

TEST_F(SeatsTest, TheNextVariantWrapsRound) {
    const auto a = AddAvatar("a", {0, 0, 0});
    auto& motion = *a->GetComp<AvatarMotionComponent>();
    // Set directly, so that the test starts on the last variant and the first switch has to wrap.
    motion.SetValue(SpaceMotionMap{{Plays::Pose, {.AnimIndex = 1}}});
    interact->SwitchCurrentNextAnim(a);
    EXPECT_EQ(motion.Motion().at(Plays::Pose).AnimIndex, 0);  // Two variants: 1 goes to 0.
    interact->SwitchCurrentNextAnim(a);
    EXPECT_EQ(motion.Motion().at(Plays::Pose).AnimIndex, 1);
    EXPECT_TRUE(sync->changed.empty());  // Only the owner's switch is synced.
}

TEST_F(SeatsTest, TheStatusTellsOwnBagFurnitureFromTheHosts) {
    const auto bag = AddFurniture(Record("bag", Plays::BeanBag, {4, 0, 20}));
    const auto sofa = AddFurniture(Record("sofa", Props::Sofa, {16, 0, 20}));
    const auto a = AddAvatar("a", {0, 0, 0});
    EXPECT_EQ(interact->CheckAvatarAnimStatus(a), AvatarAnimStatus::OnPose);
    // The avatar's own bag component is what sets the two apart: "bag" is entered in it and gives
    // OnFurniture, while the sofa never is and gives OnHostFurniture.
    a->GetComp<AvatarBagSitFurnitureComponent>()->SetSit("bag", 0, 0);
    interact->Interact(bag, a, 0, 0);
    EXPECT_EQ(interact->CheckAvatarAnimStatus(a), AvatarAnimStatus::OnFurniture);
    EXPECT_TRUE(interact->IsBagAssetProp(a, Plays::BeanBag, 0, 0));
    interact->StopInteract(a, false);
    interact->Interact(sofa, a, 0, 1);
    EXPECT_EQ(interact->CheckAvatarAnimStatus(a), AvatarAnimStatus::OnHostFurniture);
    // The static helper does not draw this distinction: for the same sofa it answers OnFurniture,
    // so the two functions are not interchangeable.
    EXPECT_EQ(AvatarHelper::CheckAvatarAnimStatus(a), AvatarAnimStatus::OnFurniture);
}

}  // namespace
}  // namespace diorama

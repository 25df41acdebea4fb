/*
 * Checks where gifts stand in a zone and how a sent effect gift plays. The first fixture works in
 * the user's own room, on the row of wrapped boxes beside it and on the cell where an object waits
 * for its preview. The second works in a friend's room: it starts sends by setting an asset id on
 * the effect data component and learns of their ends through that component's change signal.
 * Effects load over several frames, so a newer send or a preview can arrive in between.
 */
#include "features/zone/gifts/gift_view.h"

#include "entity/entity.h"
#include "features/zone/gifts/timeline_gift_view.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "support/zone/gift_room_test.h"

namespace diorama {
namespace {

/// The own room of 10001 with its seven boxes beside it, g8 in the first slot to g2 in the last.
class GiftViewTest : public test::GiftRoomTest {
protected:
    GiftViewTest() {
        OpenZone("10001");
        RunSeconds(1);
    }
};

TEST_F(GiftViewTest, ANewBoxSlidesToTheEndOfTheBoxesBehindItInItsRow) {
    // One placing of a new box. The index in after is the slot, and an empty string is an empty
    // slot.
    struct Case {
        int slot;                  // Where the new box is wrapped.
        std::vector<int> emptied;  // Slots emptied first.
        std::vector<std::string> after;
    };
    // g8 to g2 stand in slots 0 to 6; "new" is wrapped into the slot that was freed.
    const Case cases[] = {
        {3, {3, 6}, {"g8", "g7", "g6", "g4", "g3", "new", ""}},
        {0, {0}, {"g7", "g6", "new", "g5", "g4", "g3", "g2"}},
        {2, {2}, {"g8", "g7", "new", "g5", "g4", "g3", "g2"}},
    };
    // In the first row g5 and g2 leave slots 3 and 6; the new box starts in 3, g4 and g3 move up
    // to 3 and 4, and it ends in 5, as 6 is empty. In the second it starts in 0 and stops in 2,
    // where its row ends, so g5 in slot 3 doesn't move. In the third it is already last in its
    // row.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.slot);
        Gifts()->ClearOutBoxGifts();
        RunFrames();
        Gifts()->LoadGifts(true);
        // Every case starts again from seven boxes, and the one in slot 6 shows that the loading
        // has got to the end.
        ASSERT_TRUE(RunUntil([] { return !GiftIn(6).empty(); }));
        RunSeconds(0.3);
        for (const int slot : test.emptied) Box(slot)->Destroy();
        const auto fresh = CSO::CreateWithParent(Zone(), "new");
        fresh->AddComp<ObjectIdComponent>("new-box");
        fresh->AddComp<GiftIdComponent>("new");
        ASSERT_TRUE(Slots()->AddBoxGrid(fresh));
        // With slots 3 and 6 both free the box has to take 3, the lower one; otherwise the
        // expected order would not apply.
        ASSERT_EQ(Box(test.slot), fresh);
        // No frame is run between this call and the checks, so the boxes must have their new
        // slots, cells and sizes when it returns.
        View()->SendGiftToGridPos(fresh, false);
        for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(GiftIn(slot), test.after[slot]) << slot;
        for (int slot = 0; slot < 7; ++slot) {
            // The first case leaves slot 6 empty, so there is no box to measure there.
            if (!Box(slot)) continue;
            EXPECT_EQ(Box(slot)->GetComp<WorldPlacementComponent>()->Pos(),
                      Slots()->GiftBoxList[slot].cell);
            EXPECT_EQ(Box(slot)->GetComp<SizeComponent>()->size(), Slots()->BoxSize);
        }
        // Takes the test's own box away, so that it can't stand among the reloaded ones in the
        // next case.
        fresh->Destroy();
    }
}

TEST_F(GiftViewTest, AGiftAboutToBePreviewedWaitsAboveTheMiddle) {
    // The x and z of the cell are 18 less half the size, with the half rounded down: 18 - 4/2 =
    // 16, 18 - 3/2 = 17 and 18 - 7/2 = 15. The height is 6 for both sizes.
    const std::pair<Vector3Int, Vector3Int> cases[] = {{{4, 4, 4}, {16, 6, 16}},
                                                       {{3, 5, 7}, {17, 6, 15}}};
    for (const auto& [size, cell] : cases) {
        const auto gift = CSO::CreateWithParent(Zone(), "before");
        // The size is set before the status, because the waiting cell is worked out from it.
        gift->AddComp<SizeComponent>()->SetSize(size);
        gift->AddComp<PersonalZoneFurnitureGiftStatusDataComponent>()->SetToStatus(
            GiftStatus::BeforePreview);
        RunFrames(2);
        EXPECT_EQ(gift->GetComp<WorldPlacementComponent>()->Pos(), cell);
        EXPECT_EQ(gift->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->CurrentStatus(),
                  GiftStatus::BeforePreview);
        gift->Destroy();
    }
}

}  // namespace
}  // namespace diorama

namespace diorama {
namespace {

constexpr char kPinkHearts[] = "330100000000000001";
constexpr char kPeachHearts[] = "330100000000000003";

/// The visitor 10001 in the room of 10002, counting the ends of sent effect gifts.
class EffectGiftSendTest : public test::GiftRoomTest {
protected:
    EffectGiftSendTest() {
        OpenZone("10002");
        effect_ = Zone()->GetComp<PersonalZoneGiftEffectDataComponent>();
        ends_ = effect_->OnDirty.Connect([this](const auto&) {
            // The signal also reports other changes, so only those that mark the end of a send are
            // counted.
            if (effect_->EffectGiftDirtyType == EffectGiftDirtyType::SendEnd) ++ends;
        });
    }

    static Ref<CObject> AvatarOf(const std::string& userId) {
        // An avatar's key is made from the user and the owner of the room, so the owner's id is
        // needed for the visitor too.
        return Zone()->GetChildByKey<AvatarUserIdComponent>(
            AvatarHelper::RealUid2SpaceUid(userId, "10002"));
    }
    static Vector3 HeadOf(const std::string& userId) {
        return AvatarOf(userId)->GetComp<AvatarPosInfoComponent>()->GetHeadPoint();
    }

    Ref<PersonalZoneGiftEffectDataComponent> effect_;
    Connection ends_;
    int ends = 0;
};

TEST_F(EffectGiftSendTest, TheEffectFliesToTheOwnersHeadRestsThereAndEnds) {
    ASSERT_TRUE(AvatarOf("10001") && AvatarOf("10002"));
    effect_->SetSendEffectGiftID(kPinkHearts);
    ASSERT_TRUE(RunUntil([&] { return View()->EffectGift() != nullptr; }));
    const auto node = View()->EffectGift();
    EXPECT_TRUE(node->Find(EffectGiftInstance::kFlyName)->ActiveSelf());
    EXPECT_FALSE(node->Find(EffectGiftInstance::kIdleName)->ActiveSelf());
    const auto visitor = AvatarOf("10001")->GetComp<AvatarPosInfoComponent>();
    // The flight begins half a unit in front of the visitor's head, in the direction the body
    // faces.
    const Vector3 start = visitor->GetHeadPoint() + 0.5f * visitor->GetBodyFoward();
    // The margin is wide because the effect may already have moved a little in the frame in which
    // it is first seen.
    EXPECT_LT(glm::distance(node->Position(), start), 0.3f);

    // On arrival the flying part is switched off and the resting part on, within the same
    // instance.
    ASSERT_TRUE(RunUntil([&] { return node->Find(EffectGiftInstance::kIdleName)->ActiveSelf(); }));
    EXPECT_FALSE(node->Find(EffectGiftInstance::kFlyName)->ActiveSelf());
    EXPECT_LT(glm::distance(node->Position(), HeadOf("10002")), 1e-3f);
    EXPECT_EQ(ends, 0);

    // It rests, and then it goes and the send is over.
    RunSeconds(1);
    EXPECT_FALSE(node->Destroyed());
    // Resting takes much longer than loading, hence the larger limit on this wait.
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 900));
    EXPECT_TRUE(node->Destroyed());
    EXPECT_FALSE(View()->EffectGift());
    EXPECT_TRUE(effect_->SendAssetId.empty());
}

TEST_F(EffectGiftSendTest, ANewerSendTakesThePlaceOfTheOneInTheAir) {
    effect_->SetSendEffectGiftID(kPinkHearts);
    ASSERT_TRUE(RunUntil([&] { return View()->EffectGift() != nullptr; }));
    const auto first = View()->EffectGift();
    effect_->SetSendEffectGiftID(kPeachHearts);
    // Both conditions are needed: between the two effects there may be none at all, and that also
    // differs from the first.
    ASSERT_TRUE(RunUntil([&] { return View()->EffectGift() && View()->EffectGift() != first; }));
    EXPECT_TRUE(first->Destroyed());
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 900));
    // Extra frames give a second end time to arrive, as one end must stand for both sends.
    RunFrames(30);
    EXPECT_EQ(ends, 1) << "the first send ends with the second's end";
}

TEST_F(EffectGiftSendTest, WhatCannotPlayEndsTheSendAtOnce) {
    effect_->SetSendEffectGiftID("999999999999999999");  // No such asset.
    // A send that can't play still has to report its end, or whoever waits for it would wait
    // forever.
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }));
    EXPECT_FALSE(View()->EffectGift());

    // Without the owner's avatar there is no head to fly to. The count goes on from the first
    // failure, so this end is the second.
    AvatarOf("10002")->Destroy();
    RunFrames(2);
    effect_->SetSendEffectGiftID(kPinkHearts);
    ASSERT_TRUE(RunUntil([&] { return ends == 2; }));
    EXPECT_FALSE(View()->EffectGift());
}

TEST_F(EffectGiftSendTest, APreviewWhileTheSendLoadsDropsIt) {
    effect_->SetSendEffectGiftID(kPeachHearts);
    RunFrames(1);  // The send is heard and its load begins.
    effect_->SetPreviewAssetID(kPinkHearts);
    RunFrames(60);
    EXPECT_FALSE(View()->EffectGift());
    // A send dropped for a preview reports no end, unlike one that fails to load.
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace diorama

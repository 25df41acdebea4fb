#include "features/zone/gifts/gift_view.h"

#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"
#include "zone_support/gift_room_test.h"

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
    for (const Case& test : cases) {
        SCOPED_TRACE(test.slot);
        Gifts()->ClearOutBoxGifts();
        RunFrames();
        Gifts()->LoadGifts(true);
        ASSERT_TRUE(RunUntil([] { return !GiftIn(6).empty(); }));
        RunSeconds(0.3);
        for (const int slot : test.emptied) Box(slot)->Destroy();
        const auto fresh = CSO::CreateWithParent(Zone(), "new");
        fresh->AddComp<ObjectIdComponent>("new-box");
        fresh->AddComp<GiftIdComponent>("new");
        ASSERT_TRUE(Slots()->AddBoxGrid(fresh));
        ASSERT_EQ(Box(test.slot), fresh);
        View()->SendGiftToGridPos(fresh, false);
        for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(GiftIn(slot), test.after[slot]) << slot;
        for (int slot = 0; slot < 7; ++slot) {
            if (!Box(slot)) continue;
            EXPECT_EQ(Box(slot)->GetComp<WorldPlacementComponent>()->Pos(),
                      Slots()->GiftBoxList[slot].cell);
            EXPECT_EQ(Box(slot)->GetComp<SizeComponent>()->size(), Vector3Int(4));
        }
        fresh->Destroy();
    }
}

TEST_F(GiftViewTest, AGiftAboutToBePreviewedWaitsAboveTheMiddle) {
    const std::pair<Vector3Int, Vector3Int> cases[] = {{{4, 4, 4}, {16, 6, 16}},
                                                       {{3, 5, 7}, {17, 6, 15}}};
    for (const auto& [size, cell] : cases) {
        const auto gift = CSO::CreateWithParent(Zone(), "before");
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

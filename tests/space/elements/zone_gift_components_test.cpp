/*
 * Drives PersonalZoneDIYGiftDataComponent directly and checks its slot layout, its record of which
 * box is where, its queue of waiting gifts and its preview. The fixture gives every test a fresh
 * active zone carrying the component and destroys that zone afterwards. Boxes are children of the
 * zone; tests put them into slots, take them out or destroy them, then read the slots back. Where
 * a test asks whether a call announced a change, it first runs frames, which clear the dirty mark
 * left by earlier calls.
 */
#include <gtest/gtest.h>

#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/zone_gift_components.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

/// The bookkeeping of a zone's DIY gifts, on a zone of its own with boxes that can be destroyed.
class DiyGiftSlotsTest : public test::EngineTest {
protected:
    DiyGiftSlotsTest() {
        zone_->Active(true);
        slots_->Init();
    }
    ~DiyGiftSlotsTest() override { zone_->Destroy(); }

    // The id component is what Occupants reads back, so a box made without it could not be listed
    // there.
    Ref<CObject> Box(const std::string& objectId) {
        const auto box = CSO::CreateWithParent(zone_, objectId);
        box->AddComp<ObjectIdComponent>(objectId);
        return box;
    }

    /// The object ids in the slots, "" for an empty one.
    std::vector<std::string> Occupants() const {
        std::vector<std::string> ids;
        // The slot's reference is tested before its component is read, so a slot whose box was
        // destroyed shows as empty instead of being dereferenced.
        for (const auto& slot : slots_->GiftBoxList) {
            ids.push_back(slot.box ? slot.box->GetComp<ObjectIdComponent>()->ObjId() : "");
        }
        return ids;
    }

    // Must stay declared above slots_, whose initializer adds the component to this zone.
    Ref<CObject> zone_ = CSO::Create("zone");
    Ref<PersonalZoneDIYGiftDataComponent> slots_ =
        zone_->AddComp<PersonalZoneDIYGiftDataComponent>();
};

GiftData Gift(std::string id, std::string asset = "") {
    return {.GiftID = std::move(id), .AssetID = std::move(asset)};
}

// The layout straight after Init, for a floor of 16 by 16: three cells along x = 16 and four along
// z = 16, both rows in steps of 4.
TEST_F(DiyGiftSlotsTest, SevenEmptySlotsBesideTheRoomInTwoRows) {
    const std::vector<Vector3Int> cells = {{16, 1, 4}, {16, 1, 8}, {16, 1, 12}, {0, 1, 16},
                                           {4, 1, 16}, {8, 1, 16}, {12, 1, 16}};
    ASSERT_EQ(slots_->GiftBoxList.size(), cells.size());
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        EXPECT_EQ(slots_->GiftBoxList[slot].cell, cells[slot]) << slot;
        EXPECT_FALSE(slots_->GiftBoxList[slot].box);
    }
    EXPECT_EQ(slots_->AvatarPos, Vector3Int(16, 1, 0));
    EXPECT_EQ(slots_->GiftPreviewPos, Vector3Int(16, 1, 16));
    EXPECT_EQ(slots_->LastRequstId, 0);
}

TEST_F(DiyGiftSlotsTest, ALargerRoomHasTheSlotsAlongItsFrontEdgesAndTheBoxesMoveAlong) {
    const auto box = Box("b0");
    box->AddComp<WorldPlacementComponent>()->SetPos({16, 1, 4});
    box->AddComp<SizeComponent>()->SetSize(Vector3Int(4));
    slots_->AddBoxGrid(box);
    EXPECT_EQ(slots_->BoxSize, Vector3Int(4));
    // A phone's screen: the rows reach the front corner. A tablet's: they keep off it.
    struct Case {
        float aspect;
        std::vector<Vector3Int> cells;
    };
    const Case cases[] = {
        {9.0f / 16,
         {{32, 1, 9},
          {32, 1, 13},
          {32, 1, 17},
          {32, 1, 21},
          {23, 1, 24},
          {27, 1, 24},
          {31, 1, 24}}},
        {0.75f,
         {{32, 1, 3}, {32, 1, 8}, {32, 1, 13}, {32, 1, 18}, {16, 1, 24}, {21, 1, 24}, {26, 1, 24}}},
    };
    // Both cases run on the same component, so the second also shows that a layout can be replaced
    // by another without a new Init.
    for (const Case& each : cases) {
        slots_->FitBeside(32, 24, each.aspect);
        EXPECT_EQ(slots_->BoxSize, PersonalZoneDIYGiftDataComponent::kBesideRoomBoxSize);
        const Vector3Int size = slots_->BoxSize;
        for (std::size_t slot = 0; slot < each.cells.size(); ++slot) {
            const Vector3Int cell = slots_->GiftBoxList[slot].cell;
            // The row at x = 32 must end by z = 24, while the row at z = 24 may pass the corner by
            // half a box, rounded down. The last cell of the first case is the tightest: 31 +
            // size.x may not exceed 32 + size.x / 2.
            EXPECT_EQ(cell, each.cells[slot]) << each.aspect << " " << slot;
            // Against a front edge, outside the floor, and along it: no farther than the floor
            // reaches, nor past the corner by more than the box's own depth.
            EXPECT_TRUE((cell.x == 32 && cell.z + size.z <= 24) ||
                        (cell.z == 24 && cell.x + size.x <= 32 + size.x / 2))
                << each.aspect << " " << slot;
        }
        // The box entered slot 0, so it has to follow that slot, to (32, 1, 9) in the first case
        // and (32, 1, 3) in the second, and take the new size too.
        EXPECT_EQ(box->GetComp<WorldPlacementComponent>()->Pos(), each.cells[0]);
        EXPECT_EQ(box->GetComp<SizeComponent>()->size(), size);
    }
    // Both spots follow the floor's size: x = 32 is its width, and the preview's z = 24 its depth.
    EXPECT_EQ(slots_->AvatarPos, Vector3Int(32, 1, 0));
    EXPECT_EQ(slots_->GiftPreviewPos, Vector3Int(32, 1, 24));
}

TEST_F(DiyGiftSlotsTest, AFullGridRefusesABoxAndADestroyedBoxFreesTheLowestSlot) {
    std::vector<Ref<CObject>> boxes;
    for (int box = 0; box < 7; ++box) {
        boxes.push_back(Box("b" + std::to_string(box)));
        EXPECT_TRUE(slots_->AddBoxGrid(boxes.back()));
    }
    EXPECT_FALSE(slots_->HasEmptyBox());
    const auto eighth = Box("b7");
    EXPECT_FALSE(slots_->AddBoxGrid(eighth));
    EXPECT_EQ(Occupants(), (std::vector<std::string>{"b0", "b1", "b2", "b3", "b4", "b5", "b6"}));

    // Slot 5 is freed before slot 1, so b7 landing in slot 1 shows that the lowest index wins, not
    // the slot that was emptied first.
    boxes[5]->Destroy();
    boxes[1]->Destroy();
    EXPECT_TRUE(slots_->HasEmptyBox());
    EXPECT_TRUE(slots_->AddBoxGrid(eighth));
    EXPECT_EQ(Occupants(), (std::vector<std::string>{"b0", "b7", "b2", "b3", "b4", "", "b6"}));

    // A box that leaves its slot by opening is in none, and its destruction frees nothing.
    slots_->RemoveBox(eighth);
    // Slots 1 and 5 are both empty here and b8 takes slot 1, the one b7 has just left. Destroying
    // b7 afterwards would wipe b8 if the old box were still tied to that slot.
    slots_->AddBoxGrid(Box("b8"));
    eighth->Destroy();
    EXPECT_EQ(Occupants(), (std::vector<std::string>{"b0", "b8", "b2", "b3", "b4", "", "b6"}));
}

TEST_F(DiyGiftSlotsTest, BoxesAreFoundByTheirObjectIds) {
    slots_->AddBoxGrid(Box("first"));
    slots_->AddBoxGrid(Box("second"));
    slots_->RemoveBox(slots_->GiftBoxList[0].box);
    Ref<CObject> found;
    EXPECT_TRUE(slots_->TryFindBox("second", found));
    EXPECT_EQ(found, slots_->GiftBoxList[1].box);
    EXPECT_FALSE(slots_->TryFindBox("first", found));
    // The reference still held the second box from the successful search above, so a miss has to
    // clear it.
    EXPECT_FALSE(found);
    EXPECT_FALSE(slots_->TryFindBox("", found));
}

TEST_F(DiyGiftSlotsTest, WaitingGiftsComeOutOldestFirstAndKeepTheirFirstRecord) {
    // The first gift has the highest id, so the order expected below can only come from arrival,
    // not from sorting by id.
    slots_->AddUnreadGift({Gift("g3", "a"), Gift("g1"), Gift("g2")});
    // A repeated id neither replaces the stored gift nor moves it: g3 keeps asset "a" and its
    // place at the front, and just g4 joins the queue.
    slots_->AddUnreadGift({Gift("g3", "b"), Gift("g4")});
    EXPECT_EQ(slots_->UnreadGift.at("g3").AssetID, "a");
    RunFrames();
    EXPECT_FALSE(slots_->IsDirty());

    std::vector<std::string> popped;
    while (const auto gift = slots_->PopUnreadGift()) popped.push_back(*gift->GiftID);
    EXPECT_EQ(popped, (std::vector<std::string>{"g3", "g1", "g2", "g4"}));
    // Taking a gift announces nothing, nor does finding none.
    EXPECT_FALSE(slots_->IsDirty());
    EXPECT_FALSE(slots_->PopUnreadGift());

    // Unlike taking a gift, removing one by id marks the component dirty even when no gift has
    // that id.
    slots_->RemoveUnreadGift("absent");
    EXPECT_TRUE(slots_->IsDirty());
}

TEST_F(DiyGiftSlotsTest, ThePreviewAnnouncesOnlyAChange) {
    const auto preview = Box("preview");
    slots_->SetPreview(preview);
    // Clears the mark set by the first SetPreview; without this the check after the second call
    // could not tell the two apart.
    RunFrames();
    slots_->SetPreview(preview);
    EXPECT_FALSE(slots_->IsDirty());
    slots_->ClearPreview();
    EXPECT_TRUE(slots_->IsDirty());
    EXPECT_FALSE(slots_->GiftPreviewObj);
}

}  // namespace
}  // namespace diorama

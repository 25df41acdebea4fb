/*
 * Tests the undo history and the gift menu parameters as bare components, with no zone or panel.
 * The history behaves as a list with a cursor: Push cuts what lies past the cursor and appends,
 * while Back and Forward move it one step and stop at the ends. Rooms are marked by how many
 * pieces they hold.
 */
#include <gtest/gtest.h>
#include <random>

#include "features/zone/decoration/edit_components.h"

namespace diorama {
namespace {

Ref<ZoneDataModel> Document(int furniture) {
    const auto doc = New<ZoneDataModel>();
    doc->sf_space = New<ZoneSpaceModel>();
    for (int i = 0; i < furniture; ++i) {
        doc->sf_space->FurnitureList.push_back(New<SpaceFurnitureModel>());
    }
    return doc;
}

int FurnitureOf(const Ref<ZoneDataModel>& doc) {
    return static_cast<int>(doc->sf_space->FurnitureList.size());
}

TEST(DecorationHistory, APushAfterTwoUndosDropsTheRedoTail) {
    PersonalZoneModelStackDataComponent stack;
    for (int i = 0; i < 4; ++i) stack.Push(Document(i));
    // The first undo's result is dropped; from index 3 the two calls end at index 1, whose room
    // has 1 piece.
    stack.Back();
    EXPECT_EQ(FurnitureOf(stack.Back()), 1);
    EXPECT_TRUE(stack.CanRedo());
    stack.Push(Document(9));
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(FurnitureOf(stack.Forward()), 9);
}

TEST(DecorationHistory, UndoAtTheStartGivesTheFirstAgainAndOneSnapshotOffersNothing) {
    PersonalZoneModelStackDataComponent stack;
    EXPECT_THROW(stack.Back(), Error);
    stack.Push(Document(3));
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(FurnitureOf(stack.Back()), 3);
    EXPECT_EQ(stack.Index(), 0);
}

// After any run of edits, undos and redos, undoing everything reaches the first room and redoing
// everything the last one that was pushed.
TEST(DecorationHistory, AnyRunOfEditsUndoesToTheFirstAndRedoesToTheLast) {
    // A fixed seed repeats the same 50 runs of 40 steps, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
        PersonalZoneModelStackDataComponent stack;
        stack.Push(Document(0));
        int last = 0;
        for (int step = 0; step < 40; ++step) {
            switch (random() % 3) {
                case 0: stack.Push(Document(last = 1 + static_cast<int>(random() % 100))); break;
                case 1: stack.Back(); break;
                default: stack.Forward(); break;
            }
            // A push leaves the index on the last snapshot, so this also confirms last after one;
            // below the top it must keep the earlier value for the final check.
            if (stack.Index() == stack.Count() - 1)
                last = FurnitureOf(stack.ZoneDataStack().back());
        }
        Ref<ZoneDataModel> shown;
        for (int i = 0; i < stack.Count(); ++i) shown = stack.Back();
        EXPECT_EQ(FurnitureOf(shown), 0);
        for (int i = 0; i < stack.Count(); ++i) shown = stack.Forward();
        EXPECT_EQ(FurnitureOf(shown), FurnitureOf(stack.ZoneDataStack().back()));
        EXPECT_EQ(FurnitureOf(shown), last);
    }
}

TEST(DecorationHistory, AWaitingGiftOpensItsMenuOnce) {
    PersonalZoneEditParamComponent params;
    EXPECT_EQ(params.GetPanelParams().defalutMenu, MenuType::None);
    // Before a gift id is set the menu is None; the id then serves one call, and the next gets
    // None again.
    params.TopGiftId = "g1";
    const auto first = params.GetPanelParams();
    EXPECT_EQ(first.defalutMenu, MenuType::MenuTypeSpaceMyDiyGift);
    EXPECT_EQ(first.topCardId, "g1");
    EXPECT_EQ(first.topCardType, "user_gift");
    EXPECT_EQ(params.GetPanelParams().defalutMenu, MenuType::None);
}

}  // namespace
}  // namespace diorama

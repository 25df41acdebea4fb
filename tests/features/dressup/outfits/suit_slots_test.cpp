/*
 * Checks slot bit masks from two sides: the mask of a whole suit is tested for overlap with one
 * slot at a time, and the mask found for an asset id is compared with the bits expected of it.
 */
#include "features/dressup/outfits/suit_slots.h"

#include "support/avatar/mannequin_test.h"

namespace diorama {
namespace {

using namespace test::Wardrobe;

using SuitSlotsTest = test::MannequinTest;

TEST_F(SuitSlotsTest, TheListedHeadSlotsAndEveryBodySlotAreSuitSlots) {
    const SlotBites suit = SuitSlots::InitSuitSlotBites();
    // The last three rows must not conflict; without them a suit mask with all its bits set would
    // pass.
    const struct {
        const char* slot;
        const char* bits;
        bool inSuit;
    } cases[] = {
        {"hair 1017", "0000000000000010", true},    {"glasses 2006", "0000000000000100", true},
        {"make-up 1009", "0080000000000000", true}, {"left auricle 1021", "0008000000000000", true},
        {"top, body", "0000000000000200", true},    {"shoes, body", "0000000000002000", true},
        {"face 1001", "8000000000000000", false},   {"hat 1018", "0000000000000020", false},
        {"badge 1064", "0000100000000000", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(suit.Conflict(SlotBites::FromString(each.bits)), each.inSuit) << each.slot;
}

TEST_F(SuitSlotsTest, AnAssetsSlotsComeFromItsSlotTypeAndAreZeroWithoutOne) {
    EXPECT_EQ(SuitSlots::GetSlotBites(kShirt), SlotBites::FromString("0000000000000200"));
    EXPECT_EQ(SuitSlots::GetSlotBites(kHat), SlotBites::FromString("0000000000000020"));
    // An id that yields no slot type gives the zero mask, not an error.
    EXPECT_TRUE(SuitSlots::GetSlotBites("404").IsZero());
    EXPECT_TRUE(SuitSlots::GetSlotBites(kSofa).IsZero());  // A prop is not worn.
}

}  // namespace
}  // namespace diorama

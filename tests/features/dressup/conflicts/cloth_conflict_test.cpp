/*
 * Checks how items of a saved dress that share a slot are found and reported. GetAssetIds collects
 * the ids from a user's record, FindConflicts pairs those on a common slot, and
 * CheckClothConflictAndRecord joins the pairs into one text and tracks it in a single event.
 */
#include "features/dressup/conflicts/cloth_conflict.h"

#include "avatar/model/dressup_const.h"
#include "services/users/user_info.h"
#include "support/avatar/mannequin_test.h"

namespace diorama {
namespace {

using namespace test::Wardrobe;
using DressupConst::DEFAULT_UPPER;
using testing::ElementsAre;
using testing::IsEmpty;

using ClothConflictTest = test::MannequinTest;

/// A record whose saved dress is exactly these, in this order.
Ref<asset_user_info> Wearing(const std::vector<std::string>& normal,
                             const std::vector<std::string>& sleep = {},
                             const std::vector<std::string>& facial = {}) {
    const auto record = test::UserWearing({});
    const auto dress = New<Equipments>();
    dress->dress[kNormalDress].item = normal;
    // Left out when empty, so the record then has no sleep items set by this helper.
    if (!sleep.empty()) dress->dress[kSleepDress].item = sleep;
    dress->facial = facial;
    record->userinfos->dress_data = dress;
    return record;
}

TEST_F(ClothConflictTest, ThePairsThatShareASlotAreReportedOnceWithATrailingComma) {
    // The upper and the shirt share a slot; the hat shares none with either.
    ClothConflict::CheckClothConflictAndRecord(Wearing({DEFAULT_UPPER, kHat, kShirt}));
    const auto tracked = host->Tracked("opcp_dressConfCPend");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["op_name"], "dressConf");
    EXPECT_EQ(tracked[0]["cp_status"], "error");
    // The pair is written in the order of the dress, upper before shirt, and the hat between them
    // does not appear.
    EXPECT_EQ(tracked[0]["asset_id"], std::string(DEFAULT_UPPER) + "-" + kShirt + ",");
    EXPECT_TRUE(tracked[0].contains("previous_page"));
}

TEST_F(ClothConflictTest, DuplicatesAreKeptAndUnknownIdsTakeNoPart) {
    // Two copies of the shirt share their own slot and so make a pair. The unknown id has no slot,
    // which is why even its two copies in the next check make none.
    EXPECT_THAT(ClothConflict::FindConflicts({kShirt, "404", kShirt}),
                ElementsAre(kShirt + "-" + kShirt));
    EXPECT_THAT(ClothConflict::FindConflicts({"404", "404", kHat}), IsEmpty());

    ClothConflict::CheckClothConflictAndRecord(Wearing({kHat, kShirt}));
    // With no pair found, no event is sent at all, not one with an empty list.
    EXPECT_THAT(host->Tracked("opcp_dressConfCPend"), IsEmpty());
}

TEST_F(ClothConflictTest, TheSleepDressIsCheckedOnlyWhenTheNormalOneIsEmpty) {
    // The facial ids come first, then those of the dress. The normal list is empty here, so the
    // sleep list stands in for it; below, one normal item is enough to leave the sleep list out.
    EXPECT_THAT(ClothConflict::GetAssetIds(*Wearing({}, {kShirt, kHat}, {kBigFace})),
                ElementsAre(kBigFace, kShirt, kHat));
    EXPECT_THAT(ClothConflict::GetAssetIds(*Wearing({kHood}, {kShirt}, {kBigFace})),
                ElementsAre(kBigFace, kHood));
    const auto bare = test::UserWearing({});
    // A record may have no dress data at all, which has to give an empty list.
    bare->userinfos->dress_data = nullptr;
    EXPECT_THAT(ClothConflict::GetAssetIds(*bare), IsEmpty());
}

}  // namespace
}  // namespace diorama

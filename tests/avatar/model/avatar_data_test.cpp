/*
 * Checks the rules by which AvatarData changes and reports what a user wears, without dressing an
 * actor. A test makes a user record with test::UserWearing, hands it to an AvatarData, changes
 * that through Add, Remove, HideSlots or UpdateColor, and reads the outcome back. DressData gives
 * what is stored, while GetAssetList gives the list to show, with defaults added and hidden items
 * left out.
 */
#include "avatar/model/avatar_data.h"

#include "avatar/model/dressup_const.h"
#include "catalog/pavra_schema.pb.h"
#include "support/avatar/mannequin_test.h"

namespace diorama {
namespace {

using namespace DressupConst;
using namespace test::Wardrobe;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using AvatarDataTest = test::MannequinTest;

TEST_F(AvatarDataTest, AddingPushesOffWhatConflicts) {
    const struct {
        const char* what;
        AssetIds worn, added, expected;
    } cases[] = {
        {"same slot", {DEFAULT_UPPER, kHat}, {kShirt}, {kHat, kShirt}},
        {"two slots", {kShirt, DEFAULT_PANTS}, {DEFAULT_UPPER_PANTS}, {DEFAULT_UPPER_PANTS}},
        {"the later of a batch wins", {}, {kHat, kShirt, kHood}, {kShirt, kHood}},
        {"a cloth lies over a sticker", {kRedSticker}, {kMask}, {kRedSticker, kMask}},
        {"a sticker removes that cloth", {kMask}, {kRedSticker}, {kRedSticker}},
        {"a prop is not worn", {}, {kSofa}, {}},
        {"an unknown id is kept", {kShirt}, {"404"}, {kShirt, "404"}},
    };
    for (const auto& each : cases) {
        // The worn list also goes in through Add, so it passes the same conflict rules; a row
        // whose worn items push each other off would start from less than it says.
        AvatarData data(test::UserWearing({}));
        data.Add(each.worn, kNormalDress);
        data.Add(each.added, kNormalDress);
        EXPECT_EQ(data.DressData()->GetAssetIdsNormal(), each.expected) << each.what;
    }
}

TEST_F(AvatarDataTest, DefaultsFillTheGapsAndHiddenItemsAreDropped) {
    const auto shown = [](const AssetIds& worn, int sex = 1, SlotBites hidden = {}) {
        AvatarData data(test::UserWearing(worn, sex));
        data.HideSlots = hidden;
        return data.GetAssetList();
    };
    EXPECT_THAT(shown({kShirt}),
                ElementsAre(kShirt, DEFAULT_EYE, DEFAULT_EYEBROW, DEFAULT_PANTS, DEFAULT_HAIR_MAN,
                            DEFAULT_MOUTH, DEFAULT_NOSE, DEFAULT_EARS, DEFAULT_FACE));
    EXPECT_THAT(shown({}, 0), testing::Contains(DEFAULT_HAIR_WOmAN));
    EXPECT_THAT(shown({kHood}), Not(testing::Contains(DEFAULT_HAIR_MAN)));
    EXPECT_THAT(shown({kHat}, 1, AssetSlot::Of(kHat).slotBites), Not(testing::Contains(kHat)));
    // The exact list shows that kGhostHead drops the eye and the sticker worn with it and that no
    // defaults come, not even the DEFAULT_PANTS that kShirt got above.
    EXPECT_THAT(shown({kGhostHead, DEFAULT_EYE, kRedSticker, kShirt}),
                ElementsAre(kGhostHead, kShirt));
}

TEST_F(AvatarDataTest, WorksOnItsOwnCopyAndRemovesOnlyFromTheNormalDress) {
    const auto user = test::UserWearing({kShirt});
    user->userinfos->dress_data->dress[kSleepDress].item = {kPyjamas};
    AvatarData data(user);
    data.Remove(kShirt);
    data.Remove(kPyjamas);
    EXPECT_THAT(data.DressData()->GetAssetIds(), ElementsAre(kPyjamas));
    EXPECT_THAT(user->userinfos->dress_data->GetAssetIds(), ElementsAre(kShirt, kPyjamas));
}

TEST_F(AvatarDataTest, AnimationConflictsWithWhatIsWornOrAlreadyHidden) {
    AvatarData data(test::UserWearing({kHat}));
    const auto conflicts = [&](const char* slots) {
        ::Asset::Animation animation;
        animation.set_slot_id(slots);
        return data.IsAnimConflicDressup(animation);
    };
    EXPECT_TRUE(conflicts(""));
    EXPECT_TRUE(conflicts("20"));
    EXPECT_FALSE(conflicts("40"));
    // Slot text is hexadecimal: "40" was free until this hides 0x40. Decimal 40 would be 0x28,
    // which has no bit in common with it.
    data.HideSlots = {0x40, 0};
    EXPECT_TRUE(conflicts("40"));
}

TEST_F(AvatarDataTest, ColourReplacesThePairOfItsTag) {
    const auto user = test::UserWearing({});
    user->userinfos->dress_data->color_info = {{.tag = "HairColor"}, {.tag = "EyeColor"}};
    user->userinfos->dress_data->clolor_shade_info = {{.tag = "HairColor"}};
    AvatarData data(user);
    EXPECT_TRUE(data.GetColorList().at(0).secondColor);

    // No second colour is given, so the HairColor shade goes as well. The new pair lands at the
    // end, which moves EyeColor to index 0 and hair to 1, and color_info stays at two entries.
    data.UpdateColor({ColorProperty{.tag = "HairColor", .select_color = "#123456"}});
    ASSERT_EQ(data.GetColorList().size(), 2);
    EXPECT_EQ(data.GetColorList()[1].firstColor->select_color, "#123456");
    EXPECT_EQ(data.DressData()->color_info.size(), 2);
    EXPECT_THAT(data.DressData()->clolor_shade_info, IsEmpty());
}

}  // namespace
}  // namespace diorama

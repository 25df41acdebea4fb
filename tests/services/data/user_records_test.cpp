/*
 * Parses user records from JSON and checks the values derived from them. The cases cover slot
 * masks read from hexadecimal text, slider rounding, the default look filled into a missing or
 * partial dress record, and the display record built from user and friendship data. The last ones
 * check that a copied avatar shares no clothing with its source and that a malformed suit id is
 * ignored.
 */
#include <gmock/gmock.h>

#include "services/users/avatar_info.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;

class UserRecordsTest : public test::HostTest {
protected:
    static Ref<asset_user_info> User(std::string_view json) {
        return FromJsonText<Ref<asset_user_info>>(json);
    }
};

TEST_F(UserRecordsTest, SlotTextSplitsAtTheSixteenthCharacter) {
    // Text is trimmed and read as hexadecimal without a prefix, sixteen characters for the first
    // number and the rest for the second. Seventeen characters ending in 21 therefore give 2 and
    // 1. An unreadable first part becomes 0 and leaves the second intact, as in `z7`. In the last
    // case the second part is a 1 followed by sixteen zeros, which is one past 64 bits, and both
    // numbers end as 0.
    const std::pair<const char*, SlotBites> cases[] = {
        {"", {}},
        {"nosense", {}},
        {" 40 ", {0x40, 0}},
        {"0x40", {}},
        {"ffffffffffffffff", {UINT64_MAX, 0}},
        {"00000000000000021", {2, 1}},
        {"000000000000000z7", {0, 7}},
        {"000000000000000110000000000000000", {}},
    };
    for (const auto& [text, slots] : cases) EXPECT_EQ(SlotBites::FromString(text), slots) << text;
}

TEST_F(UserRecordsTest, ASliderRoundsHalfToEvenAndRefusesTheAbsurd) {
    // Halves go to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14. 3e9 does not
    // fit a signed 32-bit integer and is refused, not cut down.
    EXPECT_EQ(FromJsonText<ColorProperty>(R"({"slide_percent": 12.5})").slide_percent, 12);
    EXPECT_EQ(SlidePercent(13.5F), 14);
    EXPECT_THROW(FromJsonText<ColorProperty>(R"({"slide_percent": 3e9})"), JsonError);
}

TEST_F(UserRecordsTest, WhoWearsNothingGetsTheDefaultLookOfTheirSex) {
    const auto boy = User(R"({"userinfos": {"sex": 1, "dress_data": null}})");
    boy->EnsureDressData();
    EXPECT_THAT(boy->userinfos->dress_data->GetAssetIdsNormal(),
                testing::Contains("196074434229067842"));
    EXPECT_TRUE(boy->IsDefaultCloth());

    // One extra item in the normal dress is enough for the look to stop counting as the default.
    boy->userinfos->dress_data->dress[kNormalDress].item.emplace_back("201145485703180289");
    EXPECT_FALSE(boy->IsDefaultCloth()) << "all eleven are not the default";
}

TEST_F(UserRecordsTest, WhoWearsSomethingKeepsItAndGetsWhatIsMissing) {
    const auto user = User(R"({"userinfos": {"dress_data": {"facial": ["f"],
        "dress": {"sleep": {"item": ["196074434229067913"]}},
        "color_info": [{"tag": "SkinColor", "select_color": "#000"}]}}})");
    // Called twice because filling must be repeatable: a second pass may not append the defaults
    // again. The sleep dress grows from one item to six, the absent normal dress also gets six,
    // and the single colour becomes five with the given one still in front.
    user->EnsureDressData();
    user->EnsureDressData();

    const Equipments& look = *user->userinfos->dress_data;
    EXPECT_THAT(look.facial, ElementsAre("f"));
    EXPECT_EQ(look.dress.at(kNormalDress).item.size(), 6);
    EXPECT_EQ(look.dress.at(kSleepDress).item.size(), 6);
    ASSERT_EQ(look.color_info.size(), 5);
    EXPECT_EQ(look.color_info[0].select_color, "#000");
}

TEST_F(UserRecordsTest, TheDisplayRecordFollowsTheFriendship) {
    EXPECT_FALSE(User("{}")->TryGetAvatarInfo());

    const auto user = User(R"({"userinfos": {"userid": 7, "nickname": "甲"},
                               "friends": {"notename": "乙", "friends_status": 1}})");
    const auto info = user->TryGetAvatarInfo();
    // The friend's note name wins over the nickname. The name of a cancelled account, set further
    // down, wins over the note name in turn.
    EXPECT_EQ(info->name, "乙");
    EXPECT_EQ(info->relationshipInfo.relationType, RelationType::OldFriend);
    EXPECT_EQ(info->accountState, AccountState::Normal);

    user->userinfos->nickname = kCancelledUserName;
    EXPECT_EQ(user->GetNickName(), kCancelledUserName);
}

TEST_F(UserRecordsTest, ACopyOwnsItsDress) {
    const auto info = New<AvatarInfo>();
    info->dressupInfo->clothingConfs["top"]["a"] = New<ClothingConf>();
    // `clothState` starts at 1, so the 2 written through the copy would show in the original if
    // the nested conf objects were shared.
    info->Copy()->dressupInfo->clothingConfs["top"]["a"]->clothState = 2;
    EXPECT_EQ(info->dressupInfo->clothingConfs["top"]["a"]->clothState, 1);
}

TEST_F(UserRecordsTest, OnlyAWellFormedSuitIdReplacesTheLast) {
    DressupGroupInfo group{.style = "1"};
    group.SetSuitId("2$sku");
    // A missing suffix, a second separator and a different suffix are each refused silently, and
    // the id set before stays.
    for (const char* bad : {"3", "3$sku$sku", "3$other"}) group.SetSuitId(bad);
    EXPECT_EQ(group.GetSuitId(), "2$sku");
}

}  // namespace
}  // namespace diorama

/*
 * Checks the static helpers of the stickers: finding a pose row by table name and id, judging
 * whether a text may serve as a file name, and keeping the table texts in memory and in local
 * storage. Those texts are static state that outlives a call, so in the last test the order of
 * Get, Set and Delete matters.
 */
#include "features/portraits/stickers/doll_sticker_helper.h"

#include "features/portraits/stickers/doll_sticker_const.h"
#include "kit/local_storage.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

class DollStickerHelperTest : public test::AppTest {
protected:
    DollStickerHelperTest() { Boot(); }
};

TEST_F(DollStickerHelperTest, APoseRowIsFoundOnlyByItsTablesExactName) {
    const auto tall = DollStickerHelper::ParseExcelData("TbDollStickerPoseData", 3);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->ConfigId, 3);
    EXPECT_EQ(tall->Width, 512);
    EXPECT_EQ(tall->Height, 768);
    EXPECT_FLOAT_EQ(tall->CameraPositionZ, -6);
    EXPECT_FLOAT_EQ(tall->AvatarRotationY, 180);
    EXPECT_EQ(tall->SlotId, "slot_wave");
    // A row without an animation name gives an empty optional, not an empty text.
    EXPECT_EQ(tall->AnimationName, std::nullopt);

    // Row 1 exists in each of the six tables and row 99 in none, so a miss comes from the id and
    // not from the table.
    for (const char* table :
         {"TbDollStickerInterestData", "TbDollStickerPoseData", "TbDollStickerMoodData",
          "TbDollStickerDailyData", "TbDollStickerRestData", "TbDollStickerWorkstudyData"}) {
        EXPECT_TRUE(DollStickerHelper::ParseExcelData(table, 1)) << table;
        EXPECT_FALSE(DollStickerHelper::ParseExcelData(table, 99)) << table;
    }
    for (const char* other :
         {"tbDollStickerPoseData", "TbDollStickerPoseData ", "", "DollStickerPoseData"}) {
        EXPECT_FALSE(DollStickerHelper::ParseExcelData(other, 1)) << other;
    }
}

TEST_F(DollStickerHelperTest, OnlyAPlainNameStandsAsAFileName) {
    // Dots are fine within a name: "..x" passes because it is not the parent folder itself, while
    // "." and ".." are refused as whole names.
    for (const char* name : {"p9", "a.b", "..x", "照片"}) {
        EXPECT_TRUE(DollStickerHelper::IsPlainFileName(name)) << name;
    }
    // The length is given for the last entry because a plain literal would end at the null
    // character and test just "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../x", "a/b", "a\\b",
                                                            "/abs", std::string("a\0b", 3)}) {
        EXPECT_FALSE(DollStickerHelper::IsPlainFileName(name)) << name;
    }
}

TEST_F(DollStickerHelperTest, TheTableTextsAreLoadedOnceWhileTheyHaveEntries) {
    const std::string key = DollStickerHelper::GetExcelCacheKey();
    EXPECT_EQ(key, "DollStickerExcelCache_10001");
    LocalStorage::SetString(key, R"({"wave": "1"})");
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Get);
    // The stored text changes between the two loads, so the second Get would bring "cheer" if it
    // read again. The map in memory still has "wave".
    LocalStorage::SetString(key, R"({"cheer": "2"})");
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Get);
    ASSERT_TRUE(DollStickerHelper::ExcelData());
    EXPECT_EQ(*DollStickerHelper::ExcelData(), (DollStickerHelper::ExcelDataMap{{"wave", "1"}}));

    // Set writes the map in memory back over the stored text, so "wave" replaces "cheer" there.
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Set);
    EXPECT_EQ(ParseJson(LocalStorage::GetString(key)), ParseJson(R"({"wave": "1"})"));

    // Unreadable text is dropped, and so is the failure.
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Delete);
    // The Delete above has to come first: with entries still in memory, Get would not read this
    // text at all.
    LocalStorage::SetString(key, "{not json");
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Get);
    EXPECT_FALSE(DollStickerHelper::ExcelData());
}

}  // namespace
}  // namespace diorama

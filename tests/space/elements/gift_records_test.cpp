/*
 * Checks how gift replies are read from JSON and written back, and how the timeline keeps its
 * gifts. Pages are appended to one full list while the last page is also held apart, and both
 * refer to the same records.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "space/elements/gift_records.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

TEST(GiftRecordsTest, RepliesReadWithTheirDefaults) {
    const auto diy = FromJson<GiftDiyDatas>(ParseJson(R"({"list": [{"gift_id": "g1"}]})"));
    EXPECT_EQ(diy.LastID, 0);  // Not -1: paging goes on.
    ASSERT_EQ(diy.DiyListDatas.size(), 1);
    EXPECT_EQ(diy.DiyListDatas[0].GiftID, "g1");

    const auto effects = FromJson<GiftEffectDatas>(ParseJson(
        R"({"unview_total": 0, "list": [{"gift_id": "e1", "give_words": "hi", "IsReaded": true}]})"));
    EXPECT_EQ(effects.UnviewTotal, 0);
    // The reply above says true, yet the record reads false: the flag is local state, which JSON
    // neither sets nor, as the checks below show, receives.
    EXPECT_FALSE(effects.EffectListDatas.at(0).IsReaded);

    GiftEffectData read = effects.EffectListDatas[0];
    read.IsReaded = true;
    const Json written = ToJson(read);
    EXPECT_EQ(written["give_words"], "hi");
    EXPECT_FALSE(written.contains("IsReaded"));

    const auto chosen = FromJson<DiyImageSelectModel>(ParseJson(R"({"confId": 0, "path": "a"})"));
    EXPECT_FALSE(chosen.IsOfficialImage());
    EXPECT_EQ(ToJson(SendGiftData{.IsOut = 1})["is_out"], 1);
}

TEST(GiftRecordsTest, TheTimelineFindsAndCountsItsGifts) {
    PersonalZoneGiftTimeLineDataComponent timeline;
    EXPECT_FALSE(timeline.HasEffectGiftReaded());
    GiftEffectData a, b;
    a.GiftID = "a";
    b.GiftID = "b";
    timeline.AddPage({a, b});
    ASSERT_EQ(timeline.GetEffectDataById("b"), timeline.AllEffectListDatas[1]);
    EXPECT_FALSE(timeline.GetEffectDataById("c"));
    // Both lists hold the one record: read through either, it is read in both.
    timeline.GetEffectDataById("b")->IsReaded = true;
    EXPECT_TRUE(timeline.HasEffectGiftReaded());
    timeline.AddPage({a});
    EXPECT_FALSE(timeline.HasEffectGiftReaded());  // Only the last page counts.
    EXPECT_EQ(timeline.AllEffectListDatas.size(), 3);
    timeline.ReduceUnreadNum();
    // The count is not held at zero: one reduction with nothing counted gives -1.
    EXPECT_EQ(timeline.unreadNum, -1);
    timeline.SetHiden();
    // Hiding empties the full list and also records the reason in DirtyType.
    EXPECT_TRUE(timeline.AllEffectListDatas.empty());
    EXPECT_EQ(timeline.DirtyType, EffectGiftTimelineDirtyType::Hiden);
}

}  // namespace
}  // namespace diorama

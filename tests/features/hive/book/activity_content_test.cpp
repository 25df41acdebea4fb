/*
 * Checks how the list of hive activities is paged and how one activity becomes a book page.
 * Responses parsed from JSON go into a zone component, which hands the activities back by index;
 * the page helpers then derive layout, background and date texts from the creation time and the
 * number of records. That time is a string of milliseconds read in the engine's time zone, which
 * the fixture pins to UTC+8 so that the expected dates do not depend on the machine.
 */
#include "features/hive/book/activity_content.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fmt/format.h>

#include "base/digest.h"
#include "entity/cso.h"
#include "entity/entity.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

/// 20:00 in UTC+8 of that day, as the server writes it.
std::string EveningOf(int year, int month, int day) {
    // 20:00 at an offset of 8 * 3600 seconds is 12:00 UTC on the same date, so 10 June 2024 gives
    // "1718020800000".
    const DateTime date{.year = year, .month = month, .day = day, .hour = 20};
    return std::to_string(date.ToUnixMilliseconds(8 * 3600));
}

Ref<HiveActivityModel> Activity(std::string createAt, int records) {
    // Starting from an array rather than a null value keeps zero records an empty list.
    Json contents = Json::array();
    for (int i = 0; i < records; ++i) contents.push_back({{"content_id", std::to_string(i)}});
    return FromJson<Ref<HiveActivityModel>>(
        {{"act_create_at", createAt}, {"content_list", {{"records", contents}}}});
}

class HiveActivityContentTest : public test::EngineTest {
protected:
    HiveActivityContentTest() {
        // Set before Restart(), so that the restarted engine runs with this offset, given in
        // seconds.
        options.clock.zoneOffset = [](std::int64_t) { return 8 * 3600; };
        Restart();
    }
};

TEST_F(HiveActivityContentTest, PagesReplaceOrAppendAndTheListIsNullUntilTheFirst) {
    const auto zone = CSO::Create("Zone");
    const auto content = zone->AddComp<HiveZoneActivityContentDataComponent>();
    EXPECT_EQ(content->Value(), nullptr);
    EXPECT_FALSE(content->IsLast());

    // The second activity has nothing but its id, which shows that absent fields still parse.
    const auto first = FromJson<HiveActivityResponse>(Json::parse(R"({"last_id": 5, "list": [
        {"act_id": "a", "act_title": "t", "act_desc": "d", "act_user_nickname": "n",
         "act_create_at": "1718020800000",
         "content_list": {"records": [{"content_id": "1", "is_deleted": 0, "audit_status": 0,
             "images": [{"image_url": "u", "image_width": 0, "image_height": 0}],
             "user_info": {"userid": "10001", "nickname": "小满", "profile": "p"}}]}},
        {"act_id": "b"}]})"));
    content->SetValue(first);
    ASSERT_NE(content->Value(), nullptr);
    EXPECT_EQ(content->Count(), 2);
    EXPECT_EQ(content->LastId, 5);
    EXPECT_TRUE(content->IsDirty());
    const auto activity = content->At(0);
    EXPECT_EQ(activity->actTitle, "t");
    EXPECT_EQ(activity->actDesc, "d");
    EXPECT_EQ(activity->actUserNickName, "n");
    ASSERT_TRUE(activity->Record(0));
    EXPECT_EQ(activity->Record(0)->user_info->nickname, "小满");
    EXPECT_FALSE(activity->Record(1));
    // An activity without contents has none, and no record.
    EXPECT_TRUE(content->At(1)->Records().empty());
    EXPECT_FALSE(content->At(2));

    // Adding appends to the page already held, 2 + 1 = 3, and a last_id of -1 marks the end of the
    // list.
    content->ActivityAdded(
        FromJson<HiveActivityResponse>({{"last_id", -1}, {"list", {{{"act_id", "c"}}}}}));
    EXPECT_EQ(content->Count(), 3);
    EXPECT_EQ(content->At(2)->actId, "c");
    EXPECT_TRUE(content->IsLast());

    content->ResetValue();
    EXPECT_EQ(content->Value(), nullptr);
    EXPECT_EQ(content->LastId, 0);
    zone->Destroy();
}

TEST_F(HiveActivityContentTest, AContentShowsOnlyWhenPresentAndApproved) {
    const struct {
        int deleted;
        // A float, so that 0.5 can be tried: cut to an integer it would be 0 and the content would
        // count as approved.
        float audit;
        bool shown;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {0, 2, false}, {0, 0.5f, false}};
    for (const auto& c : cases) {
        new_content_info record;
        record.is_deleted = c.deleted;
        record.audit_status = c.audit;
        EXPECT_EQ(IsShowRecord(record), c.shown) << c.deleted << " " << c.audit;
    }
}

TEST_F(HiveActivityContentTest, TheLocalDateChoosesLayoutBackgroundAndTexts) {
    const struct {
        std::string createAt;
        int records;
        const char* stencil;
        int background;
        const char* month;
        const char* day;
    } cases[] = {
        {EveningOf(2024, 6, 10), 3, "03_01", 0, "Jun", "10"},
        {EveningOf(2024, 6, 7), 2, "02_02", 2, "Jun", "07"},
        {EveningOf(2024, 5, 19), 1, "01_01", 4, "May", "19"},
        {EveningOf(2024, 5, 13), 3, "03_02", 3, "May", "13"},
        {EveningOf(2024, 6, 1), 4, "04_02", 1, "Jun", "01"},
        {EveningOf(2024, 5, 28), 5, "05_01", 3, "May", "28"},
        // 23:30 in UTC+8 is still that day, though UTC has not reached it.
        {std::to_string(DateTime{.year = 2024, .month = 1, .day = 1}.ToUnixMilliseconds() -
                        30 * 60 * 1000),
         1, "01_01", 1, "Jan", "01"},
        {"not a time", 0, "00_01", 1, "Jan", "01"},
    };
    // The instant half an hour before midnight UTC is 07:30 on 1 January in UTC+8, hence Jan 01
    // and not Dec 31. Text that is no number gives Jan 01 too, without an error.
    for (const auto& c : cases) {
        const auto activity = Activity(c.createAt, c.records);
        // The name joins the record count and the variant, two digits each: two records on 7 June
        // give "02_02".
        EXPECT_EQ(HiveActivityPage::CalActiveStencilName(*activity), c.stencil) << c.createAt;
        EXPECT_EQ(HiveActivityPage::CalPageBgIndex(*activity), c.background) << c.createAt;
        const auto [month, day] = HiveActivityPage::GetMouthDayText(*activity);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

TEST_F(HiveActivityContentTest, TheVariantIsTheParityOfTheDigestsLastFourBytes) {
    for (int day = 1; day <= 31; ++day) {
        const auto activity = Activity(EveningOf(2024, 3, day), 1);
        const std::string digest = base::Sha256(fmt::format("202403{:02}", day));
        std::int32_t tail = 0;
        // A SHA-256 digest has 32 bytes, so offset 28 leaves the last four, read as a signed
        // number in the machine's byte order.
        std::memcpy(&tail, digest.data() + 28, 4);
        // Widened before abs, because the magnitude of -2147483648 does not fit in 32 bits.
        const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(tail));
        EXPECT_EQ(HiveActivityPage::GetStableHash(*activity), magnitude) << day;
        // An even magnitude gives variant 1, an odd one variant 2.
        EXPECT_EQ(HiveActivityPage::Variant(*activity), magnitude % 2 + 1) << day;
    }
}

}  // namespace
}  // namespace diorama

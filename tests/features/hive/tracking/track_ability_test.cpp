/*
 * Checks the usage events the hive reports: one exposure when its rooms show, and a page time at a
 * pause. Both are read from the phone's journal, where an event's own fields sit one level below
 * the call's parameters. A page time needs an earlier exposure, so the tests wait for that event
 * first, except the one that pauses before it on purpose.
 */
#include "features/hive/tracking/track_ability.h"

#include "entity/entity.h"
#include "features/hive/hive_module.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

constexpr char kTrack[] = "StaticService/track";

class HiveTrackTest : public test::HiveAppTest {
protected:
    std::vector<host::Json> Events(const char* name) {
        std::vector<host::Json> found;
        for (const auto& record :
             phone.journal.Find({{"call", kTrack}, {"params", {{"event", name}}}})) {
            // The outer `params` holds the event's name and the inner one its fields; only the
            // fields are returned, in the journal's order.
            found.push_back(record["params"]["params"]);
        }
        return found;
    }
    void Pause() {
        // Covering the hive with another scene is what pauses it. The wait succeeds only after an
        // exposure, since without one no page time is sent.
        phone.pages.OpenScene("Empty", "over");
        ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "pageTime"}}}}));
    }
};

TEST_F(HiveTrackTest, ThePageIsExposedOnceTheRoomsShowAndTimedAtEachPause) {
    OpenHive("880001");
    ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
    // The whole list is compared, so a second exposure would fail this as surely as a wrong field.
    EXPECT_EQ(Events("exposePage"), (std::vector<host::Json>{{{"page", "PageApartment"},
                                                              {"lounge_id", "880001"},
                                                              {"author_id", "10001"},
                                                              {"is_guest", 0}}}));
    RunSeconds(1);
    Pause();
    const auto first = Events("pageTime");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["page"], "PageApartment");
    EXPECT_EQ(first[0]["is_guest"], 0);
    ASSERT_TRUE(first[0]["duration_time"].is_number_float());
    // The hive ran for one second after the exposure, so a value above 900 also fixes the unit as
    // milliseconds.
    EXPECT_GT(first[0]["duration_time"].get<double>(), 900);
}

TEST_F(HiveTrackTest, TwoPausesAfterOneExposureReportGrowingTimes) {
    OpenHive("880001");
    ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
    const auto track = Zone()->GetAbility<HiveTrackAbility>();
    RunSeconds(0.5);
    track->PageTimeTrack();
    RunSeconds(0.5);
    track->PageTimeTrack();
    RunFrames(5);
    const auto both = Events("pageTime");
    ASSERT_EQ(both.size(), 2u);
    // Times count from the exposure and not from the previous report: two waits of 500 give about
    // 500 and 1000, whereas a count restarted at each report would give 500 twice and fail.
    EXPECT_GT(both[1]["duration_time"].get<double>(), both[0]["duration_time"].get<double>() + 400);
}

TEST_F(HiveTrackTest, AVisitorIsAGuestAndAPauseBeforeAnyExposureSendsNoTime) {
    // Slows the answer that the rooms wait for, so that the scene can be covered after the request
    // goes out but before anything is exposed.
    phone.Delay("api/proxy/userspace/zone/get_hive", 5, 1);
    Open(diorama::HiveModuleEntry::kSceneName, {{"groupId", "880003"}, {"applySource", 2}});
    ASSERT_TRUE(RunUntilRecord({{"call", "api/proxy/userspace/zone/get_hive"}}));
    phone.pages.OpenScene("Empty", "over");
    RunFrames(20);
    EXPECT_TRUE(Events("pageTime").empty());
    phone.pages.Close();
    ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
    EXPECT_EQ(Events("exposePage").back()["is_guest"], 1);
    EXPECT_EQ(Events("exposePage").back()["author_id"], "10005");
}

}  // namespace
}  // namespace diorama

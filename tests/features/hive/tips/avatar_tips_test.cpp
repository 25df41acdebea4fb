#include "features/hive/tips/avatar_tips.h"

#include <gtest/gtest.h>

#include "bridge/server_time.h"

namespace diorama {
namespace {

TEST(HiveWaitingTimeTest, ShowsTheHoursAndMinutesComponentsLeftAndNeverANegativeTime) {
    struct Case {
        std::int64_t timeOut;
        const char* text;
        bool left;
    };
    // The clock of a bare test reads the machine's; read against it.
    const std::int64_t now = ServerTimeTool::GetServerTimeByMilliSecond();
    const Case cases[] = {
        {now + (18 * 60 + 30) * 60'000 + 30'000, "18:30", true},
        {now - 90 * 60'000, "00:00", false},  // Ended an hour and a half ago.
        {now - 25 * 3'600'000, "00:00", false},
        {now + 30'000, "00:00", true},                        // Under a minute left.
        {now + (25 * 60 + 5) * 60'000 + 500, "01:05", true},  // Components, not totals.
    };
    for (const auto& c : cases) {
        std::string out = "kept ";
        EXPECT_EQ(FormatFarTime(c.timeOut, out), c.left) << c.text;
        EXPECT_EQ(out, std::string("kept ") + c.text) << c.text;
    }
}

}  // namespace
}  // namespace diorama

#include "features/hive/tips/avatar_tips.h"

#include <gtest/gtest.h>

#include "bridge/server_time.h"

namespace diorama {
namespace {

TEST(HiveWaitingTimeTest, ShowsTheHoursAndMinutesComponentsLeftAndNeverANegativeTime) {
    struct Case {
        std::int64_t timeOut;
        const char* text;
    };
    // The clock of a bare test reads the machine's; read against it.
    const std::int64_t now = ServerTimeTool::GetServerTimeByMilliSecond();
    const Case cases[] = {
        {now + (18 * 60 + 30) * 60'000 + 30'000, "18:30"},
        {now - 90 * 60'000, "00:00"},  // Ended an hour and a half ago.
        {now - 25 * 3'600'000, "00:00"},
        {now + 30'000, "00:00"},                        // Under a minute left.
        {now + (25 * 60 + 5) * 60'000 + 500, "01:05"},  // Components, not totals.
    };
    for (const auto& c : cases) {
        std::string out = "kept ";
        FormatFarTime(c.timeOut, out);
        EXPECT_EQ(out, std::string("kept ") + c.text) << c.text;
    }
}

}  // namespace
}  // namespace diorama

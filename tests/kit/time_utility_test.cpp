/*
 * Checks conversions between Unix milliseconds and local calendar time, first in the fixture's
 * zone eight hours ahead of UTC, then across a daylight saving change set through the clock
 * options, and last the comparison of days.
 */
#include "kit/time_utility.h"

#include "kit/timer_utility.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using TimeUtilityTest = test::EngineTest;

TEST_F(TimeUtilityTest, StampsAreShownInLocalTime) {
    EXPECT_EQ(TimerUtility::ConvertTimestampToFormattedString(0), "1970.01.01 08:00");
    // One millisecond before 08:00 local time, which is stamp 0.
    EXPECT_EQ(TimeUtility::ConvertDateTimeToInt({1970, 1, 1, 7, 59, 59, 999}), -1);
    EXPECT_EQ(DateUtility::DateTimeWithMillisecondsFrom1970(0), DateTime());
    EXPECT_THROW(TimeUtility::UnixTimeStampToDateTime(INT64_MAX), OutOfRangeError);
}

TEST_F(TimeUtilityTest, DaylightSavingMovesTheClocksAndNotTheStamps) {
    // 07:00 UTC is 02:00 at five hours behind, the moment the clocks jump to 03:00.
    const std::int64_t change = DateTime{2024, 3, 10, 7}.ToUnixMilliseconds();
    options.clock.zoneOffset = [=](std::int64_t at) { return (at < change ? -5 : -4) * 3600; };
    options.clock.unixMilliseconds = change;
    Restart();

    EXPECT_EQ(TimeUtility::GetTimeStamp(), change);
    EXPECT_EQ(TimerUtility::ConvertTimestampToFormattedString(change - 1), "2024.03.10 01:59");
    EXPECT_EQ(TimerUtility::ConvertTimestampToFormattedString(change), "2024.03.10 03:00");
    // Local times 01:59:59.999, 03:00 and 04:00, on both sides of the skipped hour.
    for (const std::int64_t stamp : {change - 1, change, change + 3'600'000}) {
        EXPECT_EQ(TimeUtility::ConvertDateTimeToInt(TimerUtility::ConvertLongToDateTime(stamp)),
                  stamp);
    }
}

TEST_F(TimeUtilityTest, DaysAreComparedByCalendarAndKind) {
    const auto eve = DateUtility::MaxDateTimeBeforeSpecificCalenderDays({2024, 3, 1, 10}, 1);
    // The leap year makes the day before 1 March the 29th.
    EXPECT_EQ(eve, (DateTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_TRUE(DateUtility::IsSameDay(eve, {{2024, 2, 29}, DateTimeKind::Local}));
    EXPECT_FALSE(DateUtility::IsSameDay(eve, {{2024, 2, 29}, DateTimeKind::Utc}));
}

}  // namespace
}  // namespace diorama

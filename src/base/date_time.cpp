/*
 * Converts between Unix milliseconds and calendar fields with std::chrono, adding the zone offset
 * on the way to local fields and subtracting it on the way back.
 */
#include "base/date_time.h"

#include <chrono>

namespace base {
namespace {

namespace chrono = std::chrono;

chrono::sys_days DaysOf(const DateTime& date) {
    return chrono::year(date.year) / date.month / date.day;
}

}  // namespace

DateTime DateTime::FromUnixMilliseconds(std::int64_t instant, int offsetSeconds) {
    constexpr std::int64_t kYear1 = -62'135'596'800'000;
    constexpr std::int64_t kYear10000 = 253'402'300'800'000;
    if (instant < kYear1 || instant >= kYear10000) {
        throw OutOfRangeError("{} ms is not a time of the calendar", instant);
    }
    const auto local = chrono::milliseconds(instant) + chrono::seconds(offsetSeconds);
    // Floor, not truncation, keeps the time of day positive before 1970: -1 ms falls on 31
    // December 1969 at 23:59:59.999.
    const auto days = chrono::floor<chrono::days>(local);
    const chrono::year_month_day date{chrono::sys_days(days)};
    const chrono::hh_mm_ss time(local - days);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

std::int64_t DateTime::ToUnixMilliseconds(int offsetSeconds) const {
    // The parts are summed as durations, so an hour of 24 runs into the next day. 01:00 on 1
    // January 1970 with an offset of 3600 gives 0.
    return (DaysOf(*this).time_since_epoch() + chrono::hours(hour) + chrono::minutes(minute) +
            chrono::seconds(second - offsetSeconds) + chrono::milliseconds(millisecond))
        .count();
}

}  // namespace base

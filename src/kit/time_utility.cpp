#include "kit/time_utility.h"

#include "engine/platform/clock.h"

namespace diorama {

namespace Time = engine::Time;

std::int64_t TimeUtility::GetTimeStamp() {
    return Time::UnixMilliseconds();
}

// The offset depends on the instant that is sought. Reading the time as UTC finds an offset within
// a day of it, and so an instant that is near enough to be on the right side of a change of clocks.
std::int64_t TimeUtility::ConvertDateTimeToInt(const DateTime& time) {
    const std::int64_t estimate =
        time.ToUnixMilliseconds(Time::ZoneOffset(time.ToUnixMilliseconds()));
    return time.ToUnixMilliseconds(Time::ZoneOffset(estimate));
}

KindedDateTime TimeUtility::UnixTimeStampToDateTime(std::int64_t seconds) {
    constexpr std::int64_t kLimit = INT64_MAX / 1000;  // Far outside the calendar.
    return UnixMillTimeStampToDateTime(std::clamp(seconds, -kLimit, kLimit) * 1000);
}

KindedDateTime TimeUtility::UnixMillTimeStampToDateTime(std::int64_t milliseconds) {
    return {DateTime::FromUnixMilliseconds(milliseconds, Time::ZoneOffset(milliseconds)),
            DateTimeKind::Local};
}

KindedDateTime DateUtility::MaxDateTimeBeforeSpecificCalenderDays(const DateTime& currentDate,
                                                                  int calendarDays) {
    constexpr std::int64_t kDayMilliseconds = 86'400'000;
    const auto date = DateTime::FromUnixMilliseconds(currentDate.ToUnixMilliseconds() -
                                                     calendarDays * kDayMilliseconds);
    return {{date.year, date.month, date.day, 23, 59, 59}, DateTimeKind::Local};
}

}  // namespace diorama

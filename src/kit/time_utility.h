#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace diorama {

enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time, labelled with the clock that it was read from. No conversion heeds the label.
struct KindedDateTime : DateTime {
    DateTimeKind kind = DateTimeKind::Unspecified;
};

/// Between Unix time and the device's local time, with the zone's offset at the instant concerned.
/// A date outside the years 1 to 9999 throws OutOfRangeError.
class TimeUtility {
public:
    /// Now, in milliseconds and in seconds.
    static std::int64_t GetTimeStamp();
    static std::int64_t GetTimeStampSecond() { return GetTimeStamp() / 1000; }

    /// The milliseconds at which local clocks show `time`.
    static std::int64_t ConvertDateTimeToInt(const DateTime& time);

    static KindedDateTime UnixTimeStampToDateTime(std::int64_t seconds);
    static KindedDateTime UnixMillTimeStampToDateTime(std::int64_t milliseconds);
};

/// Calendar arithmetic that knows no zone.
class DateUtility {
public:
    static std::int64_t GetCurrentUnixTimestampMillis() { return TimeUtility::GetTimeStamp(); }

    static KindedDateTime DateTimeWithMillisecondsFrom1970(std::int64_t milliseconds) {
        return {DateTime::FromUnixMilliseconds(milliseconds)};
    }
    static std::int64_t MillisecondsFrom1970WithDateTime(const DateTime& time) {
        return time.ToUnixMilliseconds();
    }

    /// 23:59:59, local, of the day that lies `calendarDays` before.
    static KindedDateTime MaxDateTimeBeforeSpecificCalenderDays(const DateTime& currentDate,
                                                                int calendarDays);

    /// Both are false for dates of different kinds.
    static bool IsSameYear(const KindedDateTime& first, const KindedDateTime& second) {
        return first.kind == second.kind && first.year == second.year;
    }
    static bool IsSameDay(const KindedDateTime& first, const KindedDateTime& second) {
        return IsSameYear(first, second) && first.month == second.month && first.day == second.day;
    }
};

}  // namespace diorama

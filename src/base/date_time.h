#pragma once

#include <cstdint>

#include "base/error.h"

namespace base {

/// A date and time of day in the Gregorian calendar, in no zone of its own.
struct DateTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12.
    int day = 1;    ///< From 1.
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// What the clocks show at that instant, `offsetSeconds` east of UTC. Throws OutOfRangeError
    /// outside the years 1 to 9999.
    static DateTime FromUnixMilliseconds(std::int64_t instant, int offsetSeconds = 0);
    std::int64_t ToUnixMilliseconds(int offsetSeconds = 0) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace base

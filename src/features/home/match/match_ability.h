#pragma once

#include <string>

#include "base/date_time.h"
#include "entity/ability.h"
#include "features/home/records.h"

namespace diorama {

/// The home object's side of the instant match: for now the time of day that the whole home screen
/// follows, and the user's match gender choice, which the host's gender sheet sets and the lounge
/// panel's filter shows.
class HomeMatchAbility final : public CSOAbilityComponent {
public:
    /// Prefix of the device preference that holds the choice, followed by "_" and the own user id.
    static constexpr char GenderStorageKey[] = "GenderStorageKey";
    /// The choice of a user who has made none: anyone.
    static constexpr int kAnyGender = 3;

    /// 05:30 to 08:00 is sunrise, to 17:00 daytime, to 19:30 sunset; the rest is night. Each band
    /// includes its start.
    static HomeTimeZoneType CalcTimeZoneType(const DateTime& dateTime);

    static std::string GetGenderKey();
    /// The stored choice, or kAnyGender.
    static int GetGenderType();
    /// {"sex":N}, for analytics.
    static std::string GetGenderTypeForLog();
};

}  // namespace diorama

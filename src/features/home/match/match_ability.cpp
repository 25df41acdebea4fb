#include "features/home/match/match_ability.h"

#include <fmt/format.h>

#include "kit/local_storage.h"
#include "services/data/data_center.h"

namespace diorama {

REGISTER_TYPE(HomeMatchAbility);

HomeTimeZoneType HomeMatchAbility::CalcTimeZoneType(const DateTime& dateTime) {
    const int minutes = dateTime.hour * 60 + dateTime.minute;
    if (minutes >= 5 * 60 + 30 && minutes < 8 * 60) return HomeTimeZoneType::Sunrise;
    if (minutes >= 8 * 60 && minutes < 17 * 60) return HomeTimeZoneType::Daytime;
    if (minutes >= 17 * 60 && minutes < 19 * 60 + 30) return HomeTimeZoneType::Sunset;
    return HomeTimeZoneType::Night;
}

std::string HomeMatchAbility::GetGenderKey() {
    return fmt::format("{}_{}", GenderStorageKey, DataCenter::Instance()->GetMyUid());
}

int HomeMatchAbility::GetGenderType() {
    return SharePreference::GetInt(GetGenderKey(), kAnyGender);
}

std::string HomeMatchAbility::GetGenderTypeForLog() {
    return fmt::format(R"({{"sex":{}}})", GetGenderType());
}

}  // namespace diorama

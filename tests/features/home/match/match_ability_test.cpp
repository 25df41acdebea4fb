#include "features/home/match/match_ability.h"

#include "support/base_test.h"

namespace diorama {
namespace {

TEST(HomeMatchAbilityTest, TheTimeOfDayHasFourBandsEachFromItsStart) {
    struct Case {
        int hour, minute, second;
        HomeTimeZoneType band;
    };
    for (const auto& [hour, minute, second, band] : std::vector<Case>{
             {0, 0, 0, HomeTimeZoneType::Night},
             {5, 29, 59, HomeTimeZoneType::Night},
             {5, 30, 0, HomeTimeZoneType::Sunrise},
             {7, 59, 59, HomeTimeZoneType::Sunrise},
             {8, 0, 0, HomeTimeZoneType::Daytime},
             {15, 0, 0, HomeTimeZoneType::Daytime},
             {16, 59, 59, HomeTimeZoneType::Daytime},
             {17, 0, 0, HomeTimeZoneType::Sunset},
             {19, 29, 59, HomeTimeZoneType::Sunset},
             {19, 30, 0, HomeTimeZoneType::Night},
             {23, 59, 59, HomeTimeZoneType::Night},
         }) {
        const DateTime time{.year = 2024,
                            .month = 6,
                            .day = 15,
                            .hour = hour,
                            .minute = minute,
                            .second = second,
                            .millisecond = 999};
        EXPECT_EQ(HomeMatchAbility::CalcTimeZoneType(time), band)
            << hour << ":" << minute << ":" << second;
    }
}

}  // namespace
}  // namespace diorama

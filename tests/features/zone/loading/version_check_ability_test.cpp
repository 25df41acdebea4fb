/*
 * Checks which notice a zone's version fields produce, once through an opened zone with its
 * upgrade panel and then on bare records without a scene. The last test covers the digit check for
 * asset ids.
 */
#include "features/zone/loading/version_check_ability.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/zone_module.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"
#include "widgets/dialogs/update_resource_panel.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

TEST_F(ZoneTest, ANewerRoomFormatAsksForAnUpgrade) {
    phone.Sample("rooms")["10002"]["space_info"]["sf_space"]["data_version"] = 4;
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(Zone()->GetAbility<PersonalZoneVersionCheckAbility>()->VersionNotice(),
              VersionCompatibilityNotice::UPGRADE_APP);
    EXPECT_TRUE(MyApp::UI()->GetFirst<CSOUpdateResourcePanel>());
}

TEST(ZoneVersionTest, ZonesThisBuildCannotShowNeedAnUpgrade) {
    using enum VersionCompatibilityNotice;
    const auto zone = New<ZoneDataModel>();
    zone->sf_space = New<ZoneSpaceModel>();
    const auto check = [&] {
        auto task = PersonalZoneVersionCheckAbility::VersionCheckAsync(zone);
        // Nothing here runs frames, so the task must be finished when the call returns.
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    };
    zone->sf_space->DataVersion = 3;
    EXPECT_EQ(check(), SUCCESS);
    zone->sf_space->DataVersion = 4;
    EXPECT_EQ(check(), UPGRADE_APP);
    // A data version of 1 is below the accepted 3, which leaves the minimum API version to decide
    // the result.
    zone->sf_space->DataVersion = 1;
    zone->sf_space->MinApiVersion = "9";  // Above any empty app version.
    EXPECT_EQ(check(), UPGRADE_APP);
}

TEST(ZoneVersionTest, OnlyDigitsMakeAnAssetId) {
    // Empty text is refused although it holds no wrong character, while decimal digits of other
    // scripts count as digits.
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly(""));
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("0123"));
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly("12a"));
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly("default"));
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("١٢٣"));   // Arabic-Indic
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("１２"));  // full width
}

}  // namespace
}  // namespace diorama

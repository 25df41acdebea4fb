#include "features/zone/states/check_state_ability.h"
#include "features/zone/components.h"
#include "features/zone/hooks.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/zone_module.h"
#include "services/modules/module_mgr.h"
#include "zone_support/zone_app_test.h"
#include "zone_support/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

TEST_F(ZoneTest, ThePreviewUsesUpTheParametersItActsOnForTheModuleToo) {
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}, {"giftId", "7"}});
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    EXPECT_EQ(module->Params(), Zone()->GetComp<PersonalZoneModuleDataComponent>()->Params());
    EXPECT_FALSE(module->Params()->giftId);

    module->Params()->state = static_cast<int>(PersonalZoneState::Capture);
    Zone()->GetAbility<PersonalZoneCheckStateAbility>()->CheckState();
    EXPECT_EQ(module->Params()->state, 0);
}

TEST_F(ZoneTest, SwitchStateForAnotherUserAsksForANewPage) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(Message("switchState", {{"userId", "10002"}}).result,
              host::Json({{"openPage", true}}));
    EXPECT_EQ(Message("switchState", {{"userId", "10001"}}).result,
              host::Json({{"openPage", false}}));
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());
}

}  // namespace
}  // namespace diorama

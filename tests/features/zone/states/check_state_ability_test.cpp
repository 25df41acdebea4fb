/*
 * Checks how the parameters of a page or of a host message choose the zone's state, and that each
 * is used up once acted on. The module and the zone's data component share one parameter record,
 * so a field cleared by one is cleared for the other. State changes are asked for by a flag or a
 * message and take effect in later frames, which is why the tests wait before they look.
 */
#include "features/zone/states/check_state_ability.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/zone_module.h"
#include "services/modules/module_mgr.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

TEST_F(ZoneTest, ThePreviewUsesUpTheParametersItActsOnForTheModuleToo) {
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}, {"giftId", "7"}});
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    // Both sides must hold the same record; equal copies would let the module keep a giftId that
    // the zone has already used.
    EXPECT_EQ(module->Params(), Zone()->GetComp<PersonalZoneModuleDataComponent>()->Params());
    EXPECT_FALSE(module->Params()->giftId);

    // Writes a state into the shared record by hand. CheckState acts on it and sets it back to 0,
    // so a later check does not act on it again.
    module->Params()->state = static_cast<int>(PersonalZoneState::Capture);
    Zone()->GetAbility<PersonalZoneCheckStateAbility>()->CheckState();
    EXPECT_EQ(module->Params()->state, 0);
}

TEST_F(ZoneTest, SwitchStateForAnotherUserAsksForANewPage) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    // Another user than the one shown needs a page of its own. The same user gives false, and the
    // open zone changes state instead.
    EXPECT_EQ(Message("switchState", {{"userId", "10002"}}).result,
              host::Json({{"openPage", true}}));
    EXPECT_EQ(Message("switchState", {{"userId", "10001"}}).result,
              host::Json({{"openPage", false}}));
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());

    // Params that are no record are refused in the reply.
    const host::Reply refused = Message("switchState", host::Json::array({{{"userId", "10001"}}}));
    EXPECT_EQ(refused.code, host::Reply::kUnreadable);
    EXPECT_THAT(refused.msg, testing::StartsWith("switchState: expected an object, found array"));
    // ElementsAre with one matcher asks for exactly one logged error, and that one has to name the
    // message.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("switchState")));
}

/// The menu that the open gift shop starts on, or nothing when none is open.
std::optional<PersonalZoneGiftStateMenu> ShopMenu() {
    const auto panel = MyApp::UI()->GetFirst<PersonalZoneGiftStatePanel>();
    return panel ? std::optional(panel->DefaultMenu()) : std::nullopt;
}

TEST_F(ZoneTest, GiftStatesOpenTheShopOnTheirTabAndItsLeavingKeepsTheVisitorIn) {
    struct Case {
        int state;
        PersonalZoneGiftStateMenu menu;
    };
    // State 1 starts the shop on Effect, state 8 on Diy.
    for (const Case test :
         {Case{1, PersonalZoneGiftStateMenu::Effect}, Case{8, PersonalZoneGiftStateMenu::Diy}}) {
        SCOPED_TRACE(test.state);
        Open("SpaceScene", {{"userId", "10002"}, {"cameraFovType", 1}, {"state", test.state}});
        ASSERT_TRUE(UntilShown());
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneGiftState>());
        RunFrames(2);
        EXPECT_EQ(ShopMenu(), test.menu);
        // Each pass closes its page, so that the next one finds no zone or shop left from the pass
        // before.
        phone.pages.Close();
        RunFrames(3);
    }

    // From the visit page, by its gift button, and back: no offline report in between.
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterGiftState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneGiftState>(); }));
    RunFrames(2);
    EXPECT_EQ(ShopMenu(), PersonalZoneGiftStateMenu::Effect);
    // The search matches on the fields given here, so other calls to the same path with a
    // different opt_type do not count.
    const host::Json offline = {{"call", "api/proxy/userspace/zone/on_off_line"},
                                {"params", {{"opt_type", 2}}}};
    EXPECT_TRUE(phone.journal.Find(offline).empty());
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterPreviewState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
    RunFrames(2);
    // Tests that there is no value, meaning that no shop is open; it says nothing about which
    // menu.
    EXPECT_FALSE(ShopMenu());

    // The host's "switchState" to the DIY tab, for the zone already shown.
    EXPECT_EQ(Message("switchState", {{"userId", "10002"}, {"state", 8}}).result,
              host::Json({{"openPage", false}}));
    RunFrames(2);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneGiftState>());
    EXPECT_EQ(ShopMenu(), PersonalZoneGiftStateMenu::Diy);
}

}  // namespace
}  // namespace diorama

/*
 * Sets up the app's root object for tests by handing MyApp a builder function, made from a list of
 * ability types.
 */
#include "support/root/root_test.h"

#include "services/quality/quality_setting_ability.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_config_ability.h"
#include "services/root/host_abilities.h"
#include "services/root/im_ability.h"
#include "services/root/my_app_context.h"

namespace test {
namespace {

using namespace diorama;

// The context goes in before the abilities, which are then added in the order of the template
// list. Being a template, it gives a plain function pointer for any such list.
template <class... Abilities>
void AddAbilities(CObject& root) {
    root.AddContext<MyAppContext>();
    (root.AddAbility<Abilities>(), ...);
}

}  // namespace

void BuildServiceRoot() {
    MyApp::Init(
        &AddAbilities<AppColdLaunchLiftCycleAbility, RechargeAbility, ShareAbility, RedDotAbility,
                      IMAbility, ToastAbility, VibrationAbility, QualitySettingAbility,
                      ImagePreviewAbility, AppConfigAbility, NAOperationAbility>);
}

}  // namespace test

/*
 * Builds the app's root entity and finds it again for the static getters. Init fills the root in a
 * fixed order: data components, then the caller's abilities, then the first state, then
 * activation. The getters look the root up anew on each call and pass null on when it is gone. The
 * panel stack is kept apart from the root and is made when first asked for.
 */
#include "services/root/my_app.h"

#include "entity/cso.h"
#include "entity/state.h"
#include "entity/ui/cso_ui.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_config_ability.h"
#include "services/root/fire_info.h"
#include "services/root/host_abilities.h"
#include "services/root/im_ability.h"
#include "services/root/my_app_context.h"
#include "services/users/init_actor_data_component.h"

namespace diorama {
namespace {

// The root is held weakly, so this record does not keep it alive and Root() gives null once it is
// destroyed. The panel stack is owned here.
struct App {
    Weak<CObject> cso;
    Ref<CSOUI> ui;
};

class MyAppInitState final : public CSOState {};

// Shared by the data getters. It caches nothing, so a result follows the root that exists now.
template <class T>
Ref<T> RootData() {
    const Ref<CObject> root = MyApp::Root();
    return root ? root->GetComp<T>() : nullptr;
}

}  // namespace

void MyApp::Init(const Action<CObject&>& addAbilities) {
    const auto cso = CSO::Create("MyApp");
    // Stored before anything is added, so code that runs during the set-up can already reach the
    // root through MyApp.
    Global<App>::Get().cso = cso;
    cso->DontDestroyOnLoad = true;

    // The namespace is needed: inside MyApp the plain name means the getter SpaceConf(), not the
    // type.
    cso->AddComp<diorama::SpaceConf>();
    cso->AddComp<InitActorDataComponent>();
    cso->AddComp<FireInfoDataComponent>();
    // Comes after the data components, so that abilities can find them while they are being added.
    addAbilities(*cso);
    cso->AddState<MyAppInitState>()->SetFirstState<MyAppInitState>({false});
    cso->Active(true);
}

Ref<CObject> MyApp::Root() {
    const App* app = Global<App>::Peek();
    return app ? app->cso.Lock() : nullptr;
}

Ref<CSOUI> MyApp::UI() {
    // A reference, so that the assignment below fills the global record. The record is filled
    // before Init, and a nested call to UI() would get the same stack.
    Ref<CSOUI>& ui = Global<App>::Get().ui;
    if (!ui) {
        ui = New<CSOUI>();
        ui->Init();
        // Inside the branch, so that the listener is added once per stack and not on each call.
        ReturnMessenger<bool>::AddListener(MsgType::BackGesture, {ui, &CSOUI::BackGesture});
    }
    return ui;
}

Ref<SpaceConf> MyApp::SpaceConf() {
    return RootData<diorama::SpaceConf>();
}

Ref<InitActorDataComponent> MyApp::InitActorData() {
    return RootData<InitActorDataComponent>();
}

Ref<FireInfoDataComponent> MyApp::FireInfoData() {
    return RootData<FireInfoDataComponent>();
}

Ref<MyAppContext> MyApp::MyAppContext() {
    const Ref<CObject> root = Root();
    return root ? root->GetContext<diorama::MyAppContext>() : nullptr;
}

Ref<AppColdLaunchLiftCycleAbility> MyApp::AppColdLaunchLiftCycleAbility() {
    return GetAbility<diorama::AppColdLaunchLiftCycleAbility>();
}

Ref<AppConfigAbility> MyApp::AppConfigAbility() {
    return GetAbility<diorama::AppConfigAbility>();
}

Ref<IMAbility> MyApp::IMAbility() {
    return GetAbility<diorama::IMAbility>();
}

Ref<NAOperationAbility> MyApp::NAOperationAbility() {
    return GetAbility<diorama::NAOperationAbility>();
}

Ref<QualitySettingAbility> MyApp::QualitySettingAbility() {
    return GetAbility<diorama::QualitySettingAbility>();
}

Ref<RechargeAbility> MyApp::RechargeAbility() {
    return GetAbility<diorama::RechargeAbility>();
}

Ref<RedDotAbility> MyApp::RedDotAbility() {
    return GetAbility<diorama::RedDotAbility>();
}

Ref<ShareAbility> MyApp::ShareAbility() {
    return GetAbility<diorama::ShareAbility>();
}

Ref<ToastAbility> MyApp::ToastAbility() {
    return GetAbility<diorama::ToastAbility>();
}

Ref<VibrationAbility> MyApp::VibrationAbility() {
    return GetAbility<diorama::VibrationAbility>();
}

}  // namespace diorama

#pragma once

#include "entity/ability.h"
#include "entity/forward.h"

namespace diorama {

class AppColdLaunchLiftCycleAbility;
class AppConfigAbility;
class FireInfoDataComponent;
class IMAbility;
class InitActorDataComponent;
class NAOperationAbility;
class QualitySettingAbility;
class RechargeAbility;
class RedDotAbility;
class ShareAbility;
class ToastAbility;
class VibrationAbility;
struct MyAppContext;

struct SpaceConf final : CSODataComponent<> {
    int MaxBlock = 16;
};

/// The way to the root entity, which carries the app-wide data and abilities for the whole run, and
/// to the panel stack. A getter gives null for what the root does not carry, and while there is no
/// root.
///
///     MyApp::ToastAbility()->ShowNAToast("保存成功");
///     MyApp::GetAbility<SpaceAudioAbilityComponent>()->Stop();  // One of a higher folder.
class MyApp {
public:
    /// Builds and activates the root. `addAbilities` gives it its abilities and its context.
    static void Init(const Action<CObject&>& addAbilities);

    static Ref<CObject> Root();

    /// Made on first use. It hears the host's back action before the current module does.
    static Ref<CSOUI> UI();

    template <class T>
    static Ref<T> GetAbility() {
        const Ref<CObject> root = Root();
        return root ? root->GetAbility<T>() : nullptr;
    }

    static Ref<diorama::SpaceConf> SpaceConf();
    static Ref<InitActorDataComponent> InitActorData();
    static Ref<FireInfoDataComponent> FireInfoData();
    static Ref<diorama::MyAppContext> MyAppContext();

    static Ref<diorama::AppColdLaunchLiftCycleAbility> AppColdLaunchLiftCycleAbility();
    static Ref<diorama::AppConfigAbility> AppConfigAbility();
    static Ref<diorama::IMAbility> IMAbility();
    static Ref<diorama::NAOperationAbility> NAOperationAbility();
    static Ref<diorama::QualitySettingAbility> QualitySettingAbility();
    static Ref<diorama::RechargeAbility> RechargeAbility();
    static Ref<diorama::RedDotAbility> RedDotAbility();
    static Ref<diorama::ShareAbility> ShareAbility();
    static Ref<diorama::ToastAbility> ToastAbility();
    static Ref<diorama::VibrationAbility> VibrationAbility();
};

}  // namespace diorama

/*
 * Builds the hive module's own object and drives it through its states as the module's hooks are
 * called. Enter adds the data components, reads the parameters, then adds the ability and the
 * states; resume enters the init state; scene unload and exit enter the destroy state. The zone is
 * reached through a component of that object, so code that needs it has to allow for null. Host
 * messages are passed on to the zone's service ability.
 */
#include "features/hive/hive_module.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/group/group_info_ability.h"
#include "features/hive/host/service_ability.h"
#include "features/hive/host/zone_const.h"
#include "features/hive/records.h"
#include "features/hive/states/module_states.h"
#include "features/hive/tracking/track_ability.h"
#include "kit/json_utility.h"

namespace diorama {

Ref<CObject> HiveModuleEntry::GetMyZoneCSO() const {
    // The component is there whenever the object is, since OnEnter adds it; the zone in it may
    // still be null.
    return moduleObj_ ? moduleObj_->GetComp<HiveModuleCSODataComponent>()->zone : nullptr;
}

void HiveModuleEntry::SetNearInfo(std::string spaceId) {
    if (moduleObj_)
        moduleObj_->GetComp<HiveModuleNearDataComponent>()->SetFocusSpace(std::move(spaceId));
}

void HiveModuleEntry::OnEnter() {
    moduleObj_ = CSO::Create("HiveModule");
    moduleObj_->AddComp<HiveModuleDataComponent>();
    moduleObj_->AddComp<HiveModuleCSODataComponent>();
    moduleObj_->AddComp<HiveModuleNearDataComponent>();
    moduleObj_->AddComp<HiveGroupDataComponent>();
    // Has to follow the adding of HiveModuleDataComponent, which it fills, and comes before the
    // states, so that they find the parameters in place.
    PrepareData();
    moduleObj_->AddAbility<HiveModuleGetGroupInfoAbility>();
    moduleObj_->AddState<HiveModuleInitState>();
    moduleObj_->AddState<HiveModuleRunningState>();
    moduleObj_->AddState<HiveModuleDestroyState>();
}

void HiveModuleEntry::PrepareData() {
    // With empty or unreadable parameters the module still enters, with Data() null and the
    // component left unset.
    if (JsonParams.empty()) return;
    try {
        data_ = JsonUtility::Json2Object<Ref<HiveModuleParams>>(JsonParams);
    } catch (const JsonError& error) {
        Log::Error("公寓参数无法解析: {}", error.what());
        return;
    }
    // The component and `data_` share one instance, so a change through either shows in both.
    moduleObj_->GetComp<HiveModuleDataComponent>()->SetValue(data_);
}

// Relies on OnEnter having made the object. Each resume goes through the init state again, not
// just the first.
void HiveModuleEntry::OnResume() {
    moduleObj_->Active(true);
    moduleObj_->EnterState<HiveModuleInitState>();
}

void HiveModuleEntry::OnPause() {
    SendUIMessage(HiveZoneConst::HidGroupUser);
    SendUIMessage(HiveZoneConst::HideRecommendUsers);
    SendUIMessage(HiveZoneConst::HidGroupDetails);
    // The panels are told to hide even without a zone; only the page time needs one.
    const auto zone = GetMyZoneCSO();
    if (const auto track = zone ? zone->GetAbility<HiveTrackAbility>() : nullptr) {
        track->PageTimeTrack();
    }
}

void HiveModuleEntry::OnSceneUnload() {
    BaseModuleEntry::OnSceneUnload();
    // The object is kept here, and with it the remembered room; OnExit is what destroys it.
    if (moduleObj_) moduleObj_->EnterState<HiveModuleDestroyState>();
}

void HiveModuleEntry::OnExit() {
    // The member is emptied before the teardown, so GetMyZoneCSO and SetNearInfo find no object
    // while it runs, and a second exit does nothing.
    if (const auto root = std::exchange(moduleObj_, nullptr)) {
        root->EnterState<HiveModuleDestroyState>();
        root->Destroy();
    }
}

void HiveModuleEntry::OnVisible() {
    BaseModuleEntry::OnVisible();
    IsVisible = true;
}

void HiveModuleEntry::OnInvisible() {
    BaseModuleEntry::OnInvisible();
    IsVisible = false;
}

Routine HiveModuleEntry::OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) {
    const auto zone = GetMyZoneCSO();
    // Before a zone exists the message gets no value.
    const auto service =
        zone && !zone->Destroyed() ? zone->GetAbility<HiveZoneServiceAbility>() : nullptr;
    if (!service) co_return;
    co_yield service->OnMessage(std::move(msgType), std::move(msgParams), std::move(result));
}

}  // namespace diorama

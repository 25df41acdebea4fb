#include "features/hive/states/module_states.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/components.h"
#include "features/hive/group/group_info_ability.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/zone_builder.h"
#include "features/zone/loading/loading_panel.h"
#include "services/root/my_app.h"
#include "space/document/space_enums.h"

namespace diorama {

namespace {

constexpr char kLoadFailed[] = "公寓加载失败";
constexpr char kDissolved[] = "该群已解散";

void CloseLoadingPanel() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
}

}  // namespace

void SetSceneCameraEnable(bool enable) {
    for (const auto& camera : engine::FindComponents<engine::Camera>(engine::Inactive::Include)) {
        if (camera->GetNode()->Name() == "Camera") camera->SetEnabled(enable);
    }
}

void HiveModuleInitState::OnEnter(const Args&) {
    // Until the zone has its own camera, the scene's draws the backdrop behind the card.
    SetSceneCameraEnable(true);
    MyApp::UI()->Open<PersonalZoneLoadingPanel>({SpaceLoadingType::Center, true});
    FetchGroup();
}

Task<> HiveModuleInitState::FetchGroup() {
    const Ref<CObject> module = cso;
    const auto params = module->GetComp<HiveModuleDataComponent>()->Value();
    if (!params || params->groupId.empty()) {
        // Without a group there is nothing to ask the host for.
        CloseLoadingPanel();
        HiveSpecialStatePanel::OpenOnce(kLoadFailed);
        co_return;
    }
    const auto reply =
        co_await module->GetAbility<HiveModuleGetGroupInfoAbility>()->GetGroupInfo(params->groupId);
    // An answer that comes after the module has left Init, for another page or for good, is
    // no longer wanted: acting on it would build a zone into whatever scene is loaded now.
    if (module->Destroyed() || !module->IsInState<HiveModuleInitState>()) co_return;
    if (reply.code != 0) {
        CloseLoadingPanel();
        HiveSpecialStatePanel::OpenOnce(kLoadFailed);
        co_return;
    }
    module->GetComp<HiveGroupDataComponent>()->SetValue(reply.model);
    if (reply.model->Status == kHiveGroupDissolved) {
        CloseLoadingPanel();
        SetSceneCameraEnable(true);
        HiveSpecialStatePanel::OpenOnce(kDissolved);
        co_return;
    }
    module->EnterState<HiveModuleRunningState>();
}

void HiveModuleRunningState::OnEnter(const Args&) {
    const auto params = cso->GetComp<HiveModuleDataComponent>()->Value();
    const auto group = cso->GetComp<HiveGroupDataComponent>()->Value();
    const auto& focus = cso->GetComp<HiveModuleNearDataComponent>()->GetFocusSpaceId();
    const auto zone = CSO::Create<HiveZoneBuilder>("HiveZoneBuilder", {params, focus, group});
    zone->Active(true);
    cso->GetComp<HiveModuleCSODataComponent>()->zone = zone;
}

void HiveModuleRunningState::OnExit() {
    CloseLoadingPanel();
    if (const auto zone =
            std::exchange(cso->GetComp<HiveModuleCSODataComponent>()->zone, nullptr)) {
        zone->Destroy();
    }
}

}  // namespace diorama

/*
 * Runs a user's zone as a scene module: OnEnter builds a small module object with parameters and
 * three states, and each OnResume sends it through the init state into the running state. The
 * running state fetches the zone from the space factory by user id and keeps it in a component
 * that GetMyZoneCSO, OnSceneUnload and OnMessage read. OnSceneUnload takes what it needs from the
 * zone before it enters the destroy state, since leaving the running state clears that component.
 * OnExit then destroys the module object.
 */
#include "features/zone/zone_module.h"

#include "base/json.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/states/service_ability.h"
#include "features/zone/visit/behavior_record_ability.h"
#include "features/zone/visit/visit_page.h"
#include "kit/json_utility.h"
#include "kit/messenger.h"
#include "kit/timer_utility.h"
#include "services/data/data_center.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_globals.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/space_evt.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_factory_ability.h"
#include "widgets/dialogs/update_resource_panel.h"

namespace diorama {
namespace {

class PersonalZoneModuleRunningState;

// Null when the object, its data component or the parameters are absent, so callers test a single
// result.
Ref<PersonalZoneModuleParams> ParamsOf(const Ref<CObject>& moduleObj) {
    const auto data = moduleObj ? moduleObj->GetComp<PersonalZoneModuleDataComponent>() : nullptr;
    return data ? data->Params() : nullptr;
}

// Passes straight on to the running state. Its OnEnter is defined below that state, where the type
// is complete.
class PersonalZoneModuleInitState final : public CSOState {
    void OnEnter(const Args&) override;
};

class PersonalZoneModuleRunningState final : public CSOState {
    void OnEnter(const Args&) override {
        if (cso->Destroyed()) return;
        const auto params = ParamsOf(cso);
        // Without a user id the module stays in this state with no zone, and GetMyZoneCSO returns
        // null.
        if (!params || params->UserId().empty()) return;
        const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
        if (!factory) return;
        const std::string& userId = params->UserId();
        // Must come before GetOrCreateSpace, after which the factory would already hold the zone
        // and the loading panel would not open.
        if (!factory->HasSpace<PersonalZoneBuilder>(userId)) {
            MyApp::UI()->Open<PersonalZoneLoadingPanel>(
                {params->cameraFovType == 1 ? SpaceLoadingType::Center : SpaceLoadingType::Top});
        }
        const auto zone = factory->GetOrCreateSpace<PersonalZoneBuilder>(
            userId, DataCenter::Instance()->IsMe(userId), {params});
        zone->Active(true);
        // Set after Active, so code that runs during activation does not find the zone through
        // GetMyZoneCSO yet.
        cso->GetComp<PersonalZoneModuleZoneCSODataComponent>()->zone = zone;
    }

    // Hands the zone back under the same user id and drops the module's reference, so the next
    // resume has to ask the factory again. The loading panel is closed too, in case the visit ends
    // while it is still open.
    void OnExit() override {
        const auto params = ParamsOf(cso);
        if (const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
            factory && params) {
            factory->BackToDestory<PersonalZoneBuilder>(params->UserId());
        }
        cso->GetComp<PersonalZoneModuleZoneCSODataComponent>()->zone = nullptr;
        if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
    }
};

void PersonalZoneModuleInitState::OnEnter(const Args&) {
    EnterState<PersonalZoneModuleRunningState>();
}

class PersonalZoneModuleDestroyState final : public CSOState {
    void OnEnter(const Args&) override {
        const auto params = ParamsOf(cso);
        // Covers a visit that ends before the zone has reported; after an earlier report the
        // global flag makes this call do nothing.
        ReportFirstSceneLoaded(params.get());
        if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) audio->StopAll();
    }
};

}  // namespace

void ReportFirstSceneLoaded(const PersonalZoneModuleParams* params) {
    auto& globals = Global<AppGlobals>::Get();
    // Returning here leaves the flag unset, so a call with null parameters does not use up the one
    // report.
    if (!params || !params->FirstScreen || globals.HaveReportedInitAppFinish) return;
    if (const auto launch = MyApp::AppColdLaunchLiftCycleAbility()) {
        launch->UnityApplicationLoadZorspaceFinish("success", PersonalZoneModuleEntry::kSceneName);
    }
    globals.HaveReportedInitAppFinish = true;
}

const std::string& PersonalZoneModuleParams::UserId() const {
    // Static because the function returns a reference, which would dangle on a local string. An
    // unset id and an empty one look the same to callers.
    static const std::string kNone;
    return userId ? *userId : kNone;
}

Ref<CObject> PersonalZoneModuleEntry::GetMyZoneCSO() const {
    const auto holder =
        moduleObj_ ? moduleObj_->GetComp<PersonalZoneModuleZoneCSODataComponent>() : nullptr;
    return holder ? holder->zone : nullptr;
}

Ref<PersonalZoneModuleParams> PersonalZoneModuleEntry::Params() const {
    return ParamsOf(moduleObj_);
}

void PersonalZoneModuleEntry::OnEnter() {
    moduleObj_ = CSO::Create("PersonalZoneModule");
    moduleObj_->AddComp<PersonalZoneModuleDataComponent>();
    moduleObj_->AddComp<PersonalZoneModuleZoneCSODataComponent>();
    // Needs the data component added above, and comes before the first state is set because the
    // running state reads the parameters.
    ParseParams();
    moduleObj_->AddState<PersonalZoneModuleInitState>();
    moduleObj_->AddState<PersonalZoneModuleRunningState>();
    moduleObj_->AddState<PersonalZoneModuleDestroyState>();
    moduleObj_->SetFirstState<PersonalZoneModuleInitState>();
}

// Empty or malformed text, or text that yields no object, leaves Params() null; the module still
// gets its states, but the running state then makes no zone.
void PersonalZoneModuleEntry::ParseParams() {
    if (JsonParams.empty()) return;
    Ref<PersonalZoneModuleParams> params;
    try {
        params = FromJsonText<Ref<PersonalZoneModuleParams>>(JsonParams);
    } catch (const JsonError& error) {
        Log::Error("空间参数无法解析: {}", error.what());
        return;
    }
    if (!params) return;
    moduleObj_->GetComp<PersonalZoneModuleDataComponent>()->SetValueWithoutDirty(params);
    const auto launch = MyApp::AppColdLaunchLiftCycleAbility();
    if (params->FirstScreen && launch && !launch->IsFirstSceneReady()) {
        TimerUtility::YieldFrameAction(2, [] {
            // Looked up again instead of captured, as the ability may be gone when the delayed
            // action runs.
            if (const auto later = MyApp::AppColdLaunchLiftCycleAbility()) {
                later->UnityFirstSceneLoadFinish();
            }
        });
    }
}

void PersonalZoneModuleEntry::OnResume() {
    moduleObj_->EnterState<PersonalZoneModuleInitState>();
    moduleObj_->Active(true);
    // Taken after the states have run, so the time spent on entering them is not counted as page
    // time.
    time_ = engine::Time::Now();
}

void PersonalZoneModuleEntry::OnSceneUnload() {
    if (const auto zone = GetMyZoneCSO()) {
        const auto preload = zone->GetComp<SpacePreLoadComponent>();
        // A missing preload component counts as a real visit; only a zone marked as preloaded
        // skips the record.
        if (!(preload && preload->Value)) {
            if (const auto record = zone->GetAbility<PersonalZoneBehaviorRecordAbility>()) {
                record->RecordBehavior();
            }
        }
        if (const auto page = zone->GetAbility<PersonalZonePreviewUIAbility>()) {
            // Seconds to milliseconds: a resume at 10.0 and an unload at 12.5 report 2500.
            page->PageTimeTrack((engine::Time::Now() - time_) * 1000);
        }
    }
    if (const auto ui = MyApp::UI()) ui->Close<CSOUpdateResourcePanel>();
    moduleObj_->EnterState<PersonalZoneModuleDestroyState>();
    moduleObj_->Active(false);
}

void PersonalZoneModuleEntry::OnExit() {
    if (moduleObj_) moduleObj_->Destroy();
}

void PersonalZoneModuleEntry::OnVisible() {
    IsVisible = true;
    Messenger::Broadcast(CSOSpaceEvt::PersonalZoneOnVisible);
}

// The arguments are taken by value because the routine may run on after the call has returned.
// With no zone or no service ability it ends at once and leaves the result untouched.
Routine PersonalZoneModuleEntry::OnMessage(std::string msgType, Json msgParams,
                                           Ref<ServiceResult> result) {
    const auto zone = GetMyZoneCSO();
    const auto service = zone ? zone->GetAbility<PersonalZoneServiceAbility>() : nullptr;
    if (!service) co_return;
    co_yield service->OnMessage(std::move(msgType), std::move(msgParams), std::move(result));
}

}  // namespace diorama

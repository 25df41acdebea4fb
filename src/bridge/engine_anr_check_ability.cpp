#include "bridge/engine_anr_check_ability.h"

#include "bridge/native_manager.h"

namespace diorama {

void EngineANRCheckAbility::OnAdd() {
    NativeManager::AddNativeService(AppService::APMMonitorNa2UnityService::kName,
                                    {this, &EngineANRCheckAbility::Recive});
}

// That a reply comes is the whole answer, whatever the action.
Routine EngineANRCheckAbility::Recive(ServiceRequest, Ref<ServiceResult>) {
    co_return;
}

}  // namespace diorama

#pragma once

#include "bridge/service_bus.h"
#include "services/modules/module_commands.h"

namespace diorama {

/// The service through which the host tells of its pages. A call that switches scenes is answered
/// when its scene is active, or else after ten frames, and with success either way.
class ModuleService final : public Object {
public:
    void RegisterModuleService();

    /// Offers the back action to the panels and then to the current module, and tells whether one
    /// of them consumed it.
    static bool OnConsumeBackAction();

private:
    Routine OnReceiveNativeContainerMessage(ServiceRequest request, Ref<ServiceResult> result);
    void InnerSceneLoadComplete(const Ref<IModuleCommand>& command) { finishedCommand_ = command; }

    Ref<IModuleCommand> finishedCommand_;
};

}  // namespace diorama

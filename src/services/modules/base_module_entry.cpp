/*
 * Ties a module to its surroundings: a weak link back to its container, messages to the host that
 * carry the module's own page, and a guard that keeps a throwing hook from stopping its caller.
 */
#include "services/modules/base_module_entry.h"

#include "base/log.h"
#include "services/modules/module_mgr.h"

namespace diorama {

Ref<ModuleContainer> BaseModuleEntry::Container() const {
    return moduleContainer_.Lock();
}

Ref<AsyncService> BaseModuleEntry::SendUIMessage(std::string_view msgType,
                                                 JsonPayload msgParams) const {
    return ModuleMgr::SendUIMessageToNative(msgType, std::move(msgParams), *this);
}

// The default ends at once and leaves `result` untouched.
Routine BaseModuleEntry::OnMessage(std::string, Json, Ref<ServiceResult>) {
    co_return;
}

void RunModuleHook(BaseModuleEntry& entry, void (BaseModuleEntry::*hook)()) {
    try {
        (entry.*hook)();
    } catch (...) {
        const ErrorReport error = DescribeError();
        Log::Error("a hook of the module {} failed: {}\n{}", entry.SceneName(), error.message,
                   error.stackTrace);
    }
}

}  // namespace diorama

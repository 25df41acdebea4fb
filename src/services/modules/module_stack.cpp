/*
 * Keeps containers by id and tracks the current one. Create links a module and its container both
 * ways; opening, closing and switching then just move the current reference, and running the
 * modules' scene hooks is left to others.
 */
#include "services/modules/module_stack.h"

#include "services/modules/module_mgr.h"

namespace diorama {

Ref<ModuleContainer> ModuleContainer::Create(std::string containerId, Ref<BaseModuleEntry> entry) {
    const auto container = New<ModuleContainer>();
    // The id lives in the entry, where ContainerId() reads it, so it must be set before the
    // container goes into the map.
    entry->containerId_ = std::move(containerId);
    // The way back is weak; a strong one would form a cycle and keep both alive.
    entry->moduleContainer_ = container;
    container->entry_ = std::move(entry);
    return container;
}

void ModuleContainer::OnResume() {
    // Set before the hook runs, so the module already sees its container as visible.
    isVisible_ = true;
    RunModuleHook(*entry_, &BaseModuleEntry::OnVisible);
}

void ModuleContainer::OnPause() {
    isVisible_ = false;
    RunModuleHook(*entry_, &BaseModuleEntry::OnInvisible);
}

void ModuleStack::AddDefaultContainers() {
    const auto make = [](std::string_view id, std::string_view sceneName) {
        return ModuleContainer::Create(std::string(id),
                                       ModuleMgr::Instance()->CreateModule(sceneName, {}));
    };
    OpenContainer(make(AppBootContainerId, kAppBootScene));
    // Put into the map directly, since OpenContainer would make it current instead of the boot
    // container.
    containerMap_[std::string(EmptyModuleContainerId)] = make(EmptyModuleContainerId, kEmptyScene);
}

void ModuleStack::OpenContainer(Ref<ModuleContainer> container) {
    containerMap_[container->ContainerId()] = container;
    currentContainer_ = std::move(container);
}

Ref<ModuleContainer> ModuleStack::CloseToContainer(std::string_view toId) {
    // The reference outlives the erase because currentContainer_ still holds the container.
    const std::string& closedId = currentContainer_->ContainerId();
    if (closedId != EmptyModuleContainerId) containerMap_.erase(closedId);
    return SwitchToContainer(toId);
}

Ref<ModuleContainer> ModuleStack::SwitchToContainer(std::string_view id) {
    const Ref<ModuleContainer> container = TryGetContainer(id);
    if (container) currentContainer_ = container;
    return container;
}

Ref<ModuleContainer> ModuleStack::TryGetContainer(std::string_view id) const {
    const auto* container = containerMap_.Find(id);
    return container ? *container : nullptr;
}

}  // namespace diorama

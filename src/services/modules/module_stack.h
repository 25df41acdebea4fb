#pragma once

#include "base/ordered_map.h"
#include "services/modules/base_module_entry.h"

namespace diorama {

/// One of the host's pages, and the one module that it shows.
class ModuleContainer final : public Object {
public:
    static Ref<ModuleContainer> Create(std::string containerId, Ref<BaseModuleEntry> entry);

    const std::string& ContainerId() const { return entry_->containerId_; }
    const Ref<BaseModuleEntry>& CurrentModule() const { return entry_; }
    bool IsVisible() const { return isVisible_; }

    void OnResume();
    void OnPause();

private:
    Ref<BaseModuleEntry> entry_;
    bool isVisible_ = false;
};

/// Our mirror of the host's pages. Their order is the host's business; we only know which is
/// current, and so owns the loaded scene.
class ModuleStack {
public:
    static constexpr std::string_view AppBootContainerId = "AppBootContainer";
    static constexpr std::string_view EmptyModuleContainerId = "EmptyModuleContainer";
    static constexpr std::string_view kAppBootScene = "AppBootScene";
    static constexpr std::string_view kEmptyScene = "Empty";

    /// Adds the first scene's container, as the current one, and that of the scene which shows when
    /// no page is left. Their modules must be registered.
    void AddDefaultContainers();

    /// Makes it current, in place of any other of that id.
    void OpenContainer(Ref<ModuleContainer> container);

    /// Forgets the current container, unless that is the empty one, and switches.
    Ref<ModuleContainer> CloseToContainer(std::string_view toId);

    /// Gives the container that has become current; or null, and the current one stays so.
    Ref<ModuleContainer> SwitchToContainer(std::string_view id);

    Ref<ModuleContainer> TryGetContainer(std::string_view id) const;
    Ref<ModuleContainer> GetEmptyModuleContainer() const {
        return TryGetContainer(EmptyModuleContainerId);
    }

    const Ref<ModuleContainer>& CurrentContainer() const { return currentContainer_; }

private:
    OrderedMap<std::string, Ref<ModuleContainer>> containerMap_;
    Ref<ModuleContainer> currentContainer_;
};

}  // namespace diorama

#pragma once

#include <deque>
#include <set>

#include "kit/json_utility.h"
#include "kit/singleton.h"
#include "services/modules/module_service.h"
#include "services/modules/module_stack.h"
#include "services/modules/scene_switch.h"

namespace diorama {

/// Follows the host's pages: it makes a module for each, and gives the one loaded scene to the
/// module of the current page. Commands run one at a time; those that wait start one a frame.
class ModuleMgr final : public Singleton<ModuleMgr> {
public:
    /// Until then commands only queue.
    void Start() { start_ = true; }

    /// Whether a module is registered for the scene.
    bool HasModule(std::string_view sceneName) const {
        return moduleTypes_.Find(sceneName) != nullptr;
    }

    /// Replaces any other class of that name.
    template <std::derived_from<BaseModuleEntry> T>
    void RegisterModule(std::string_view sceneName) {
        moduleTypes_[std::string(sceneName)] = [](std::string name, std::string jsonParams) {
            return Ref<BaseModuleEntry>(New<T>(std::move(name), std::move(jsonParams)));
        };
    }

    /// Throws Error if no class is registered under that name.
    Ref<BaseModuleEntry> CreateModule(std::string_view sceneName, std::string jsonParams) const;

    /// A command that fails is logged, and holds up no other.
    void EnqueueCommand(Ref<IModuleCommand> command);

    /// Null if the current module is no `T`.
    template <class T = BaseModuleEntry>
    Ref<T> CurrentModule() const {
        const Ref<ModuleContainer>& container = Stack.CurrentContainer();
        return container ? container->CurrentModule().template As<T>() : nullptr;
    }

    /// Asks the host to open a page, which it then tells us of like any other. `moduleParams` is
    /// JSON text, or a record.
    template <class T>
    static void PushModule(std::string_view sceneName, const T& moduleParams) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            PushCustomModule(sceneName, moduleParams);
        } else {
            PushCustomModule(sceneName, JsonUtility::Object2Json(moduleParams));
        }
    }
    static void PushCustomModule(std::string_view sceneName, std::string_view jsonParams = {});

    /// Asks the host to close its current page.
    static void PopModule();

    static Ref<AsyncService> SendUIMessageToNative(std::string_view msgType, JsonPayload msgParams,
                                                   const BaseModuleEntry& entry);

    /// Tells the host that the page shows its scene.
    static void ContainerResumeComplete(std::string_view containerId, std::string_view sceneName);

    const Ref<ModuleService> Service = New<ModuleService>();
    ModuleStack Stack;

private:
    using Factory = Ref<BaseModuleEntry> (*)(std::string sceneName, std::string jsonParams);

    void InitInstance() override;
    void TryExecuteCommand();

    /// Each gives the kind of switch to the container that it has made current, if one is due.
    using Outcome = std::optional<SwitchSceneType>;
    Outcome Execute(const Ref<IModuleCommand>& command);
    Outcome Close(const ContainerCloseMsg& command);
    Outcome PreResume(const std::string& containerId);
    void Resume(const std::string& containerId);

    bool IsCurrent(std::string_view containerId) const;
    void SwitchSceneCallback(const std::string& containerId);

    bool start_ = false;
    bool isProcessing_ = false;
    std::deque<Ref<IModuleCommand>> commandQueue_;
    std::set<std::string> containersNeedComplete_;  // Their next resume is to be reported.
    OrderedMap<std::string, Factory> moduleTypes_;
};

}  // namespace diorama

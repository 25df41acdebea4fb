#pragma once

#include <string>

#include "base/routine.h"
#include "bridge/service_bus.h"

namespace diorama {

class ModuleContainer;

/// A feature's side of one host page, bound to the scene of the same name. It lives until its page
/// is closed; its scene is loaded anew each time the page comes to the front.
///
///     event                    leaving                          arriving
///     a page opens             OnPause, OnSceneUnload           OnWillResume, OnEnter, OnResume
///     a page closes            OnPause, OnSceneUnload, OnExit   OnWillResume, OnResume
///     an open page is raised   OnPause, OnSceneUnload           OnWillResume, OnResume
///
/// OnPause and OnWillResume come before the scene is replaced, and the others a frame after. A hook
/// that throws is logged, and the switch goes on.
class BaseModuleEntry : public Object {
public:
    BaseModuleEntry(std::string sceneName, std::string jsonParams)
        : JsonParams(std::move(jsonParams)), sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }

    /// Null until it is put into a container, and once that is closed and forgotten.
    Ref<ModuleContainer> Container() const;

    /// Sends a message to the host's UI over this module's page.
    Ref<AsyncService> SendUIMessage(std::string_view msgType, JsonPayload msgParams = {}) const;

    virtual void OnEnter() = 0;
    virtual void OnWillResume() {}
    virtual void OnResume() = 0;
    virtual void OnPause() = 0;
    virtual void OnSceneUnload() {}
    virtual void OnExit() = 0;

    /// The host has resumed or paused the page, while it is the current one.
    virtual void OnVisible() {}
    virtual void OnInvisible() {}

    /// Handles a message from the host, which gets `result` when the routine ends.
    virtual Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result);

    /// Whether it consumes the back action, which no panel has.
    virtual bool OnBack() { return false; }

    std::string JsonParams;  ///< As the host gave them; empty if it gave none.

private:
    friend class ModuleContainer;
    friend class ModuleMgr;

    std::string sceneName_;
    std::string containerId_;  // Kept apart, since OnExit may still send messages.
    Weak<ModuleContainer> moduleContainer_;
};

/// The module of a scene with nothing to do.
class EmptyModuleEntry : public BaseModuleEntry {
public:
    using BaseModuleEntry::BaseModuleEntry;

    void OnEnter() override {}
    void OnResume() override {}
    void OnPause() override {}
    void OnExit() override {}
};

class AppBootModuleEntry final : public EmptyModuleEntry {
public:
    using EmptyModuleEntry::EmptyModuleEntry;
};

/// Calls a hook of `entry`, and logs what it throws.
void RunModuleHook(BaseModuleEntry& entry, void (BaseModuleEntry::*hook)());

}  // namespace diorama

/*
 * Runs the host's page commands one after another against the stack of containers. A command is
 * queued, taken out by TryExecuteCommand and carried out by Execute, whose outcome says whether a
 * scene must be switched. If so, the processing flag stays set until the switch calls back, and
 * commands that arrive meanwhile wait. The callback also marks the container, so that its next
 * resume is reported to the host as complete.
 */
#include "services/modules/module_mgr.h"

#include "base/log.h"
#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "kit/app_entry.h"

namespace diorama {
namespace {

Json PageOptions(std::string_view containerId, std::string_view sceneName) {
    return {{"containerId", containerId}, {"sceneName", sceneName}};
}

}  // namespace

void ModuleMgr::InitInstance() {
    // The frame update picks up what had to wait for the start or for a running switch.
    AppEntry::RegisterUpdate({this, &ModuleMgr::TryExecuteCommand});
}

Ref<BaseModuleEntry> ModuleMgr::CreateModule(std::string_view sceneName,
                                             std::string jsonParams) const {
    const Factory* create = moduleTypes_.Find(sceneName);
    if (!create) throw Error("no module is registered for the scene '{}'", sceneName);
    return (*create)(std::string(sceneName), std::move(jsonParams));
}

void ModuleMgr::EnqueueCommand(Ref<IModuleCommand> command) {
    commandQueue_.push_back(std::move(command));
    // With nothing else pending, the command runs within this very call.
    TryExecuteCommand();
}

void ModuleMgr::TryExecuteCommand() {
    // The processing flag also stops re-entry: a hook that enqueues a command while another is
    // being executed comes back from here, and its command waits.
    if (!start_ || isProcessing_ || commandQueue_.empty()) return;
    const Ref<IModuleCommand> command = std::move(commandQueue_.front());
    // Taken out before it runs, so a command that fails is not tried again.
    commandQueue_.pop_front();

    isProcessing_ = true;
    // Must be read before Execute, which may make another container current; the switch needs both
    // the old and the new module.
    const Ref<BaseModuleEntry> from = CurrentModule();
    Outcome type;
    Guarded([&] { type = Execute(command); });
    // Empty when no switch is due, and also when Execute threw before giving an outcome. No
    // callback will follow, so the flag is released here.
    if (!type) {
        isProcessing_ = false;
        return;
    }

    const std::string toId = Stack.CurrentContainer()->ContainerId();
    // The id is captured by value, since the callback can run after this call has returned.
    const Action<> callback{this, [this, toId] { SwitchSceneCallback(toId); }};
    SceneSwitch{*type, from, CurrentModule(), command, callback}.Start();
}

ModuleMgr::Outcome ModuleMgr::Execute(const Ref<IModuleCommand>& command) {
    if (const auto create = command.As<ContainerCreateMsg>()) {
        // The module is created before the stack is touched, so an unregistered scene throws and
        // leaves the current container in place.
        Stack.OpenContainer(ModuleContainer::Create(
            create->ContainerId, CreateModule(create->SceneName, create->Params)));
        return SwitchSceneType::Push;
    }
    if (const auto close = command.As<ContainerCloseMsg>()) return Close(*close);
    if (command.As<ContainerPreResumeMsg>()) return PreResume(command->ContainerId);

    if (command.As<ContainerResumeMsg>()) {
        Resume(command->ContainerId);
    } else if (command.As<ContainerPauseMsg>() && IsCurrent(command->ContainerId)) {
        Stack.CurrentContainer()->OnPause();
    }
    // Resume and pause change visibility without replacing the scene.
    return std::nullopt;
}

ModuleMgr::Outcome ModuleMgr::Close(const ContainerCloseMsg& command) {
    std::string_view toId = command.PreviousContainerId;
    if (toId.empty()) {
        // The empty scene is already loaded, so its container is just resumed.
        if (CurrentModule()->SceneName() == ModuleStack::kEmptyScene) {
            Stack.CurrentContainer()->OnResume();
            return std::nullopt;
        }
        toId = ModuleStack::EmptyModuleContainerId;
    } else if (!IsCurrent(command.ContainerId)) {
        return std::nullopt;
    }
    // With B current, closing B with A as the previous page drops B, makes A current and gives
    // Pop. A close that names A while B is current has already returned above.
    return Stack.CloseToContainer(toId) ? Outcome(SwitchSceneType::Pop) : std::nullopt;
}

ModuleMgr::Outcome ModuleMgr::PreResume(const std::string& containerId) {
    if (IsCurrent(containerId)) {
        // The page's scene is already loaded, so no switch will mark it; the mark is set here for
        // the resume that follows.
        containersNeedComplete_.insert(containerId);
        return std::nullopt;
    }
    return Stack.SwitchToContainer(containerId) ? Outcome(SwitchSceneType::Switch) : std::nullopt;
}

void ModuleMgr::Resume(const std::string& containerId) {
    if (IsCurrent(containerId)) Stack.CurrentContainer()->OnResume();
    // Erasing consumes the mark, so further resumes are not reported until a switch or a
    // pre-resume sets it again.
    if (containersNeedComplete_.erase(containerId) > 0) {
        ContainerResumeComplete(containerId, CurrentModule()->SceneName());
    }
}

bool ModuleMgr::IsCurrent(std::string_view containerId) const {
    return Stack.CurrentContainer()->ContainerId() == containerId;
}

void ModuleMgr::SwitchSceneCallback(const std::string& containerId) {
    isProcessing_ = false;
    // A resume that queued during the switch runs after this, and so finds the mark.
    containersNeedComplete_.insert(containerId);
}

void ModuleMgr::PushCustomModule(std::string_view sceneName, std::string_view jsonParams) {
    // Text that is not JSON travels as a string: {"a":1} becomes an object, hello becomes "hello",
    // and empty text becomes null.
    const Json sceneData =
        jsonParams.empty() ? Json() : TryParseJson(jsonParams).value_or(Json(jsonParams));
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kUnityContainerPage),
                            {{"sceneName", sceneName}, {"sceneData", sceneData}}});
}

void ModuleMgr::PopModule() {
    NativeManager::SendNativeService(HostApi::PageRouterService::kPop);
}

Ref<AsyncService> ModuleMgr::SendUIMessageToNative(std::string_view msgType, JsonPayload msgParams,
                                                   const BaseModuleEntry& entry) {
    return NativeManager::SendNativeService(HostApi::SceneUIMessageService::kOnMessage,
                                            {{"msgType", msgType}, {"msgParams", msgParams.json}},
                                            PageOptions(entry.containerId_, entry.SceneName()));
}

void ModuleMgr::ContainerResumeComplete(std::string_view containerId, std::string_view sceneName) {
    // Two services are told: the first gets the page in its options, the second gets the container
    // id as its parameters.
    NativeManager::SendNativeService(HostApi::SceneUIMessageService::kOnSceneActived, {},
                                     PageOptions(containerId, sceneName));
    NativeManager::SendNativeService(HostApi::NSceneLifecycleService::kOnSceneActived,
                                     {{"containerId", containerId}});
}

}  // namespace diorama

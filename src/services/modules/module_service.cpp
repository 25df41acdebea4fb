/*
 * Turns the host's calls into work for the module manager. Back actions are answered at once,
 * messages go straight to the addressed module, and page events become queued commands. For
 * commands that may switch scenes, the routine holds its reply while it watches for the command
 * that the scene-load listener last stored.
 */
#include "services/modules/module_service.h"

#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/modules/module_mgr.h"

namespace diorama {
namespace {

using Stack = AppService::UnitySceneStackService;

constexpr int kMaxWaitFrames = 10;

/// The host sends a record as it is, or as a text that holds it. Each field takes a value of its
/// own kind; what does not fit is refused.
template <class T>
T ReadParam(const Json& param) {
    if (!param.is_string()) return ReadHostParams<T>(param);
    // Empty text counts as no record: a command reads as null, a message as an empty optional.
    if (param == "") return T();
    try {
        // Text is parsed first and then read like a plain record, so malformed text and misfitting
        // fields are refused alike.
        return ReadHostParams<T>(ParseJson(TextOf(param)));
    } catch (const JsonError& error) {
        RefuseParam(error);
    }
}

/// Null for an unknown action, and if there is no record.
Ref<IModuleCommand> ReadCommand(std::string_view action, const Json& param) {
    if (action == Stack::kOnCreate) return ReadParam<Ref<ContainerCreateMsg>>(param);
    if (action == Stack::kOnResume) return ReadParam<Ref<ContainerResumeMsg>>(param);
    if (action == Stack::kOnPause) return ReadParam<Ref<ContainerPauseMsg>>(param);
    if (action == Stack::kOnFinish) return ReadParam<Ref<ContainerCloseMsg>>(param);
    if (action == Stack::kOnPreResume) return ReadParam<Ref<ContainerPreResumeMsg>>(param);
    // The caller then enqueues nothing, and the call ends without an error.
    return nullptr;
}

Routine DeliverMessage(ServiceRequest request, Ref<ServiceResult> result) {
    auto message = ReadParam<std::optional<ContainerOnMessageMsg>>(request.param);
    // A missing message is an error, whereas one for a page that is gone is dropped quietly below.
    if (!message) throw Error("\"{}\" came without a message", request.action);

    const std::string containerId = TextOf(Member(request.options, "containerId"));
    const auto container = ModuleMgr::Instance()->Stack.TryGetContainer(containerId);
    if (containerId.empty() || !container) co_return;
    const Ref<BaseModuleEntry> entry = container->CurrentModule();
    // The container id alone is not enough; the scene name must match the module that the
    // container holds now.
    if (entry->SceneName() != TextOf(Member(request.options, "sceneName"))) co_return;
    // Yielding the module's routine keeps this one open until that ends, so the module can fill
    // `result` at its own pace.
    co_yield entry->OnMessage(std::move(message->MsgType), std::move(message->MsgParams), result);
}

}  // namespace

void ModuleService::RegisterModuleService() {
    Messenger::AddListener<Ref<IModuleCommand>>(MsgType::InnerSceneLoadComplete,
                                                {this, &ModuleService::InnerSceneLoadComplete});
    NativeManager::AddNativeService(Stack::kName,
                                    {this, &ModuleService::OnReceiveNativeContainerMessage});
}

bool ModuleService::OnConsumeBackAction() {
    std::vector<bool> answers;
    ReturnMessenger<bool>::Broadcast(&answers, MsgType::BackGesture);
    // Just the first listener's answer counts; if it is false, the current module is asked even if
    // a later listener said true.
    if (!answers.empty() && answers.front()) return true;
    const auto current = ModuleMgr::Instance()->CurrentModule();
    return current && current->OnBack();
}

Routine ModuleService::OnReceiveNativeContainerMessage(ServiceRequest request,
                                                       Ref<ServiceResult> result) {
    if (request.action == Stack::kOnBack) {
        result->Value = {{"consumed", OnConsumeBackAction()}};
    } else if (request.action == Stack::kOnMessage) {
        co_yield DeliverMessage(std::move(request), result);
    } else if (const auto command = ReadCommand(request.action, request.param)) {
        // Refused in the reply: queued, it would only fail in the log.
        const auto create = command.As<ContainerCreateMsg>();
        if (create && !ModuleMgr::Instance()->HasModule(create->SceneName)) {
            throw Error("no module is registered for the scene '{}'", create->SceneName);
        }
        ModuleMgr::Instance()->EnqueueCommand(command);
        // These two never replace the scene, so there is no load to wait for.
        if (request.action == Stack::kOnResume || request.action == Stack::kOnPause) co_return;
        // Compares identity, so an equal command sent earlier does not end the wait. The check
        // comes before the first yield, so a command already finished costs no frame.
        for (int frames = 0; frames < kMaxWaitFrames && finishedCommand_ != command; ++frames) {
            co_yield WaitForNextFrame{};
        }
    }
}

}  // namespace diorama

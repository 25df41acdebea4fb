#include "bridge/editor_debug_controller.h"

#include "base/log.h"
#include "bridge/bridge_log.h"
#include "bridge/engine_na_bridge.h"
#include "bridge/native_manager.h"
#include "engine/platform/web_request.h"

#ifdef __APPLE__
#include <TargetConditionals.h>
#endif

namespace diorama {
namespace {

#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
constexpr bool kDesktop = false;
#else
constexpr bool kDesktop = true;
#endif

constexpr int kTimeoutSeconds = 60;

void Deliver(const engine::WebResponse& response) {
    if (!response.Ok()) return Log::Info("msg__ net error!");
    try {
        const Json frames = ParseJson(response.body);
        if (!frames.is_array()) throw JsonError("expected a list of frames");
        for (const Json& frame : frames) NativeManager::NativeCallEngine(TextOf(frame));
    } catch (const JsonError&) {
        LogBridgeFailure("Tunnel parse error", std::current_exception());
    }
}

}  // namespace

REGISTER_TYPE(EditorDebugController);

Ref<EditorDebugController> EditorDebugController::Instance() {
    return Global<Weak<EditorDebugController>>::Get();
}

std::string EditorDebugController::DebugIp() const {
    return fmt::format("http://{0}:8801", ip);
}

void EditorDebugController::Wake() {
    Global<Weak<EditorDebugController>>::Get() = this;
    isDebug = isDebug && kDesktop;
    EngineNABridge::Instance()->isDebug = isDebug;
}

void EditorDebugController::Start() {
    if (!isDebug) return;
    GetNode()->KeepAcrossScenes();
    StartRoutine(Relay());
}

void EditorDebugController::OnDestroy() {
    if (const auto bridge = EngineNABridge::Peek(); bridge && isDebug) bridge->isDebug = false;
}

Routine EditorDebugController::Relay() {
    const std::string debugUrl = DebugIp() + "/UnityCall";
    while (true) {
        const std::vector<std::string> frames = EngineNABridge::Instance()->TakeDebugFrames();
        if (frames.empty()) {
            co_yield WaitForNextFrame{};
            continue;
        }

        const auto post = engine::SendWebRequest({
            .url = debugUrl,
            .method = "POST",
            .headers = {{"Content-Type", "text/plain"}},
            .body = engine::EscapeUrl(fmt::format("[{}]", fmt::join(frames, ","))),
            .timeout = kTimeoutSeconds,
        });
        co_yield post;
        Deliver(post.Result());
    }
}

}  // namespace diorama

// Any lines as frames from the host, while a call is open and services are registered: nothing
// crashes or leaks, and all that we write back is a frame.

#include "base/log.h"
#include "bridge/native_im_manager.h"
#include "bridge/native_manager.h"
#include "engine/scene/frame.h"

namespace diorama {
namespace {

engine::HostValue CheckFrame(std::string_view, std::string_view,
                             std::span<const engine::HostValue> arguments) {
    try {
        ReadFrame(std::get<std::string>(arguments[0]));
    } catch (const FrameError&) {
        std::abort();
    }
    return {};
}

Routine Echo(std::string, Json envelope, Ref<ServiceResult> result) {
    co_yield WaitForNextFrame{};
    result->Value = std::move(envelope);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const Connection quiet = Log::Written().Connect([](const LogEntry&) {});
    engine::Start({.platform = {.hostCall = &CheckFrame}, .clock = {.frameSeconds = 1.0 / 30}});
    NativeIMManager::Instance()->Init();
    NativeIMManager::Instance()->AddIMReceive(ImType::Zone, &Echo);
    NativeManager::AddNativeEvent("event", [](const Json& body) { FromJson<int>(body); });
    NativeManager::SendNativeService("service", "action")->AddCallback<RemoteError>([](auto) {});

    for (const std::string& frame : Split({data, size}, '\n')) {
        NativeManager::NativeCallEngine(frame);
        engine::Time::Skip(0.6);
        NativeManager::Update();
    }
    engine::Stop();
    return 0;
}

}  // namespace diorama

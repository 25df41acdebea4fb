#include "services/boot/app_boot.h"

#include "bridge/native_manager.h"
#include "bridge/x_log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_request.h"
#include "kit/global_task.h"
#include "kit/main_thread_caller.h"
#include "kit/orm_task.h"
#include "kit/share_preference_bridge.h"
#include "kit/timed_task.h"
#include "services/assets/running_app.h"

namespace diorama {
namespace {

constexpr int kFrameRate = 30;
constexpr int kReportPort = 8899;

/// The prefix of a relayed line, and the name of its level.
std::pair<std::string_view, std::string_view> LabelsOf(LogKind type) {
    switch (type) {
        case LogKind::Error: return {"[ErrorMessage]", "Error"};
        case LogKind::Assert: return {"[ErrorMessage]", "Assert"};
        case LogKind::Exception: return {"[ErrorMessage]", "Exception"};
        case LogKind::Warning: return {"[WarningMessage]", "Warning"};
        case LogKind::Info: break;
    }
    return {"[Message]", "Log"};
}

}  // namespace

REGISTER_TYPE(AppBoot);

Ref<AppBoot> AppBoot::Instance() {
    return Global<Weak<AppBoot>>::Get().Lock();
}

void AppBoot::ReportDeveloper(std::string_view msg, std::string_view trace, LogKind type) {
    const auto boot = Instance();
    if (!boot || !boot->isReportIpActive) return;

    const auto [prefix, level] = LabelsOf(type);
    const std::string line = fmt::format("{}:{} ---Trace:{} ---Type:{}", prefix, msg,
                                         type == LogKind::Info ? "" : trace, level);
    engine::WebTransfer::Start({.url = fmt::format("http://{}:{}/", boot->reportIp, kReportPort),
                                .method = "POST",
                                .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                .body = engine::EscapeUrl(line)});
}

void AppBoot::Wake() {
    Global<Weak<AppBoot>>::Get() = this;
    engine::Platform::Get().targetFrameRate = kFrameRate;
    // Before the calls into the host, so that the pump outlives this scene even if they fail.
    GetNode()->KeepAcrossScenes();

    XLog::InitLog();
    isReportIpActive = SharePreferenceBridge::GetBoolean("U3DSendLog", false);
    isDebugHotfix = SharePreferenceBridge::GetBoolean("U3DHotCode", false);
    reportIp = SharePreferenceBridge::GetString("PCIP", "");
}

void AppBoot::Start() {
    if (!RunningApp::Get().Load()) throw Error("the built-in resource AppConf is missing");
}

void AppBoot::Update() {
    GlobalTask::Update();
    mUpdateEntry(engine::Time::Delta());
    NativeManager::Update();
    MainThreadCaller::Update();
    WatchScreenWidth();
    timed::TaskManager::Instance()->Update();
    OrmTaskManager::Instance()->Update();
}

void AppBoot::WatchScreenWidth() {
    const int width = engine::Platform::Get().screen.width;
    if (std::exchange(curScreenWidth_, width).value_or(width) != width) ScreenResolutionChange();
}

}  // namespace diorama

/*
 * Sends log lines to the host, dropping those below a shared threshold that InitLog fetches. The
 * other logging methods end in the three-argument Log, which holds the threshold test;
 * RedirectToDebugLog alone bypasses it.
 */
#include "bridge/x_log.h"

#include "base/global.h"
#include "base/log.h"
#include "bridge/x_brid_pipe.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

struct Threshold {
    int level = 0;
};

}  // namespace

void XLog::InitLog() {
    Global<Threshold>::Get().level = engine::Platform::Get().CallHost<std::int32_t>(
        XBridPipe::kNativeBridgeClass, "enabledLogLevel");
}

void XLog::Log(XLogLevel level, Text msg) {
    Log(level, {}, msg);
}

void XLog::Log(XLogLevel level, Text tag, Text msg) {
    const auto number = static_cast<std::int32_t>(level);
    // With a threshold of 2, Debug (0) and Info (1) are dropped and Warning (2) passes, so the
    // order of XLogLevel matters.
    if (number < Global<Threshold>::Get().level) return;
    engine::Platform::Get().CallHost(
        XBridPipe::kNativeBridgeClass, "unityLog",
        {number, tag.empty() ? std::string(msg) : fmt::format("tag: {} log: {}", tag, msg)});
}

void XLog::LogException(Text tag, const std::exception_ptr& e, Text msg) {
    const ErrorReport report = DescribeError(e);
    LogError(tag, fmt::format("{} + Exception msg: + {} + trace: + {}", msg, report.message,
                              report.stackTrace));
}

void XLog::RedirectToDebugLog(XLogLevel level, Text msg) {
    switch (level) {
        case XLogLevel::Debug:
        // The msg is passed as an argument, so braces in it are not read as a format.
        case XLogLevel::Info: return base::Log::Info("{}", msg);
        case XLogLevel::Warning: return base::Log::Warning("{}", msg);
        case XLogLevel::Error: return base::Log::Error("{}", msg);
    }
}

}  // namespace diorama

#pragma once

#include <fmt/format.h>

#include <exception>
#include <string_view>

namespace diorama {

enum class XLogLevel { Debug, Info, Warning, Error };

/// The host's own log. Lines below the host's threshold are dropped; until InitLog there is none.
class XLog {
public:
    using Text = std::string_view;

    /// Asks the host for its threshold.
    static void InitLog();

    static void Log(XLogLevel level, Text msg);

    /// Logs "tag: <tag> log: <msg>", or just the message if the tag is empty.
    static void Log(XLogLevel level, Text tag, Text msg);

    template <class... Args>
    static void LogFormat(XLogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        Log(level, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    static void LogDebug(Text msg) { Log(XLogLevel::Debug, msg); }
    static void LogDebug(Text tag, Text msg) { Log(XLogLevel::Debug, tag, msg); }
    static void LogInfo(Text msg) { Log(XLogLevel::Info, msg); }
    static void LogInfo(Text tag, Text msg) { Log(XLogLevel::Info, tag, msg); }
    static void LogAppLaunch(Text tag, Text msg) { LogInfo(tag, msg); }
    static void LogWarning(Text msg) { Log(XLogLevel::Warning, msg); }
    static void LogWarning(Text tag, Text msg) { Log(XLogLevel::Warning, tag, msg); }
    static void LogError(Text msg) { Log(XLogLevel::Error, msg); }
    static void LogError(Text tag, Text msg) { Log(XLogLevel::Error, tag, msg); }

    /// An error line with the exception's message and stack trace.
    static void LogException(const std::exception_ptr& e, Text msg) { LogException({}, e, msg); }
    static void LogException(Text tag, const std::exception_ptr& e, Text msg);

    /// Writes to the console instead of the host.
    static void RedirectToDebugLog(XLogLevel level, Text msg);
};

}  // namespace diorama

#include "base/log.h"

#include <cstdio>

namespace base::Log {
namespace {

void Print(const LogEntry& entry) {
    constexpr const char* kLabels[] = {"info", "warning", "error", "assert", "exception"};
    std::fprintf(stderr, "[%s] %s\n%s", kLabels[static_cast<int>(entry.kind)], entry.text.c_str(),
                 entry.stackTrace.c_str());
}

}  // namespace

// Not a Global: whoever runs the library listens from before its start until after its reset.
Event<const LogEntry&>& Written() {
    static auto& written = *new Event<const LogEntry&>;
    return written;
}

void Write(const LogEntry& entry) {
    // A listener may log, but two that answer each other must not go on for ever.
    constexpr int kMaxDepth = 3;
    static int depth = 0;
    if (Written().Empty() || depth == kMaxDepth) return Print(entry);

    ++depth;
    for (const auto& listener : Written().Listeners()) {
        try {
            listener(entry);
        } catch (...) {
            Print({LogKind::Exception, "in a log listener: " + DescribeError().message});
        }
    }
    --depth;
}

void Exception(const std::exception_ptr& error) {
    const ErrorReport report = DescribeError(error);
    Write({LogKind::Exception, report.kind + ": " + report.message, report.stackTrace});
}

}  // namespace base::Log

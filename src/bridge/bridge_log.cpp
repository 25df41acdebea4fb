#include "bridge/bridge_log.h"

#include "base/log.h"

namespace diorama {

void LogBridgeFailure(std::string_view what, const std::exception_ptr& error,
                      std::string_view detail) {
    const ErrorReport report = DescribeError(error);
    const std::string text =
        fmt::format("{}:{} trace:{}{}", what, report.message, report.stackTrace, detail);
    Log::Info("msg__ {}", text);
    Log::Error("{}", text);
}

}  // namespace diorama

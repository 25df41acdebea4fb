#include "entity/hook_guard.h"

#include "base/log.h"
#include "entity/cso.h"

namespace diorama {

void ReportHookFailure(std::string_view who, std::string_view hook) {
    const ErrorReport error = DescribeError();
    CSO::TriggerException(fmt::format("{}.{}:{}", who, hook, error.message), error.stackTrace);
}

void LogHookFailure() {
    const ErrorReport error = DescribeError();
    Log::Error("{}: {}", error.kind, error.message);
    Log::Error("{}", error.stackTrace);
}

}  // namespace diorama

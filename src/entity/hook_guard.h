#pragma once

#include <string_view>

#include "base/object.h"

namespace diorama {

/// Hands the exception being handled to CSO::TriggerException as "<who>.<hook>:<message>".
void ReportHookFailure(std::string_view who, std::string_view hook);

/// Writes the exception being handled to the error log: its text, then its stack trace.
void LogHookFailure();

/// Runs a lifecycle hook of `object`; a failure is reported and goes no further.
template <class F>
void ReportingFailure(const Object& object, std::string_view hook, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHookFailure(object.Type().Name(), hook);
    }
}

/// Runs a hook that may fail on every frame; a failure is only logged.
template <class F>
void LoggingFailure(F&& call) {
    try {
        call();
    } catch (...) {
        LogHookFailure();
    }
}

}  // namespace diorama

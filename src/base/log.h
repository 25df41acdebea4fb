#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>

#include "base/event.h"

namespace base {

enum class LogKind { Info, Warning, Error, Assert, Exception };

struct LogEntry {
    LogKind kind = LogKind::Info;
    std::string text;
    std::string stackTrace;  ///< Only exceptions have one.
};

/// The console. Main thread only: a worker hands its failure back instead of logging it.
namespace Log {

/// Raised for every entry. While nobody listens, entries go to standard error.
Event<const LogEntry&>& Written();

void Write(const LogEntry& entry);

/// Logs "<kind>: <message>" with the exception kind; by default, of the one being handled.
void Exception(const std::exception_ptr& error = std::current_exception());

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogKind::Info, fmt::vformat(format, fmt::make_format_args(args...))});
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogKind::Warning, fmt::vformat(format, fmt::make_format_args(args...))});
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogKind::Error, fmt::vformat(format, fmt::make_format_args(args...))});
}

}  // namespace Log

/// Calls `action`; an exception is logged and goes no further. Tells whether it returned.
template <class F>
bool Guarded(F&& action) {
    try {
        action();
        return true;
    } catch (...) {
        Log::Exception();
        return false;
    }
}

}  // namespace base

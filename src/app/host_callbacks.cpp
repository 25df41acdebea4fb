/*
 * Carries static calls and log entries from the engine to the host through the C callbacks in
 * DioramaHost. CallHost turns each argument into a C value, makes the call and turns the result
 * back into an engine value; LogToHost passes on an entry's kind and texts. Text goes out as
 * borrowed pointers and comes back as a copy.
 */
#include "app/host_callbacks.h"

namespace diorama {
namespace {

// Visitor for std::visit, with one overload for each type a host value can hold.
struct ToCValue {
    DioramaValue operator()(std::monostate) const { return {}; }
    DioramaValue operator()(bool value) const { return {DIORAMA_VALUE_BOOL, value}; }
    DioramaValue operator()(std::int32_t value) const { return {DIORAMA_VALUE_INT, value}; }
    DioramaValue operator()(std::int64_t value) const { return {DIORAMA_VALUE_LONG, value}; }
    DioramaValue operator()(float value) const {
        return {.kind = DIORAMA_VALUE_FLOAT, .real = value};
    }
    DioramaValue operator()(const std::string& value) const {
        // Borrows the characters, so the string must outlive the C value.
        return {.kind = DIORAMA_VALUE_TEXT, .text = value.c_str()};
    }
};

// Null text gives an empty string, an unlisted kind an empty value, and any nonzero integer, such
// as 2, a true bool.
engine::HostValue FromCValue(const DioramaValue& value) {
    switch (value.kind) {
        case DIORAMA_VALUE_BOOL: return value.integer != 0;
        case DIORAMA_VALUE_INT: return static_cast<std::int32_t>(value.integer);
        case DIORAMA_VALUE_LONG: return value.integer;
        case DIORAMA_VALUE_FLOAT: return value.real;
        case DIORAMA_VALUE_TEXT: return std::string(value.text ? value.text : "");
        default: return {};
    }
}

DioramaLogKind ToCKind(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return DIORAMA_LOG_INFO;
        case LogKind::Warning: return DIORAMA_LOG_WARNING;
        case LogKind::Assert: return DIORAMA_LOG_ASSERT;
        case LogKind::Exception: return DIORAMA_LOG_EXCEPTION;
        default: return DIORAMA_LOG_ERROR;
    }
}

}  // namespace

engine::HostValue CallHost(const DioramaHost& host, std::string_view hostClass,
                           std::string_view method, std::span<const engine::HostValue> arguments) {
    std::vector<DioramaValue> values;
    // Bound by reference: a copy would die each turn and leave its text pointer dangling.
    for (const engine::HostValue& each : arguments) values.push_back(std::visit(ToCValue(), each));
    DioramaValue result{};
    // A view need not end in a zero, so both names are copied; the copies live until the call
    // returns.
    if (!host.call(host.context, std::string(hostClass).c_str(), std::string(method).c_str(),
                   values.data(), values.size(), &result)) {
        throw Error("the host failed the static call {}.{}", hostClass, method);
    }
    return FromCValue(result);
}

void LogToHost(const DioramaHost& host, const LogEntry& entry) {
    // The log callback is optional; without it the entry goes to stderr.
    if (host.log) {
        host.log(host.context, ToCKind(entry.kind), entry.text.c_str(), entry.stackTrace.c_str());
    } else {
        fmt::print(stderr, "{}\n{}", entry.text, entry.stackTrace);
    }
}

}  // namespace diorama

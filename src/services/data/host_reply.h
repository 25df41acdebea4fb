#pragma once

#include "base/log.h"
#include "bridge/async_service.h"

// Reading what the host sends, for callers to whom a bad body is simply no body.

namespace diorama {

/// An event's body or a request's parameter as a `T`, also where it came as a string of JSON.
/// Nothing if it is empty or does not fit.
template <class T>
std::optional<T> TryReadBody(const Json& body) {
    try {
        if (body.is_string() && body != "") return FromJsonText<T>(TextOf(body));
        if (body.is_structured()) return FromJson<T>(body);
    } catch (const JsonError&) {
    }
    return std::nullopt;
}

/// When `call` ends, gives `handler` its result, if that reads as a `T`, and its error code. What
/// the handler throws is logged.
template <class T>
Ref<AsyncService> OnReply(Ref<AsyncService> call, Action<std::optional<T>, int> handler) {
    const auto deliver = [reply = call.get(), handler = std::move(handler)] {
        Guarded([&] { handler(reply->TryResultAs<T>(), reply->Error().code); });
    };
    call->AddCompleted({call, deliver});
    return call;
}

/// Removes the nulls that a list or a map of shared records came with.
template <class T>
void DropNulls(std::vector<Ref<T>>& records) {
    std::erase(records, nullptr);
}

template <class T>
void DropNulls(OrderedMap<std::string, Ref<T>>& records) {
    records.EraseIf([](const auto& entry) { return !entry.second; });
}

/// OnReply for such a list or map, without its nulls. `handler` may be empty.
template <class Records>
Ref<AsyncService> OnRecords(Ref<AsyncService> call,
                            Action<const std::optional<Records>&, int> handler) {
    return OnReply<Records>(std::move(call), [handler](std::optional<Records> records, int code) {
        if (records) DropNulls(*records);
        if (handler) handler(records, code);
    });
}

}  // namespace diorama

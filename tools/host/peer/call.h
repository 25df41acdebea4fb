#pragma once

#include <functional>
#include <stdexcept>

#include "host/peer/json.h"

namespace host {

/// A request of the library.
struct Call {
    /// "Service/action", or for a request to the server its path, without a leading slash.
    std::string name;
    /// The payload; for a request to the server, its "parameters".
    Json params;
    Json options;
};

/// The reply record, in either direction.
struct Reply {
    static constexpr int kFailed = 1;
    static constexpr int kNoSuchService = 2;
    static constexpr int kUnreadable = 3;

    int code = 0;
    std::string msg = "success";
    std::string tips;
    Json result;

    bool Ok() const { return code == 0; }
};

using ReplyHandler = std::function<void(const Reply&)>;

/// Thrown by a handler to answer with an error that a real host or server would give.
class Refusal : public std::runtime_error {
public:
    Refusal(int code, const std::string& msg, Json result = nullptr)
        : std::runtime_error(msg), reply{code, msg, msg, std::move(result)} {}

    Reply reply;
};

}  // namespace host

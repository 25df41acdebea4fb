#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/task.h"

namespace engine {

/// A request straight to a web server, not through the host. Only http and https are spoken, so
/// an address from outside cannot read a local file.
struct WebRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// Seconds of real time that connecting may take, and that the transfer may stand still.
    int timeout = 60;

    /// A longer reply fails the request.
    std::uint64_t maxBytes = 64 << 20;

    /// If set, the reply goes into this file, and a failed transfer leaves there what it got.
    Path saveTo;

    /// Whether to ask only for what `saveTo` still lacks. The server may send everything anyway.
    bool resume = false;
};

struct WebResponse {
    int status = 0;  ///< 0 if the server never answered.
    std::string body;
    std::string error;  ///< Empty only if the whole reply came and its status is below 400.

    bool Ok() const { return error.empty(); }
};

/// A request under way on the network thread. It runs on if it is dropped.
class WebTransfer : public Object {
public:
    struct State;

    static Ref<WebTransfer> Start(WebRequest request);
    explicit WebTransfer(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsDone() const;

    /// Counts those that a resumed file already had.
    std::uint64_t DownloadedBytes() const;

    /// Blocks until the transfer is done.
    const WebResponse& Wait() const;

    /// Has the transfer end soon, with an error.
    void Abort();

private:
    std::shared_ptr<State> state_;
};

/// Completes in a later frame: in the very next, when time is simulated. A failure is in the
/// response; the task itself never fails.
Task<WebResponse> SendWebRequest(WebRequest request);

/// Completes the tasks whose transfers are done. The frame loop calls it.
void PumpWebRequests();

/// Percent-encodes all but letters, digits and "-._~", for a query or a form body.
std::string EscapeUrl(std::string_view text);

}  // namespace engine

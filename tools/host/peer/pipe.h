#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_set>

#include "host/peer/frame.h"

namespace host {

/// The host's end of the reliable pipe: it numbers requests, pairs replies with them, and repairs
/// lost frames with a heartbeat and recalls. However frames are lost, repeated or overtaken, each
/// request of the library is handed on once and each of ours is completed once.
class Pipe {
public:
    using Transport = std::function<void(std::string frame)>;
    /// Must see to it that `Answer` is called with the number, then or later.
    using Listener = std::function<void(const std::string& seq, const Json& request)>;
    using Completion = std::function<void(const std::string& seq, const Json& reply)>;

    Pipe(Transport transport, Listener listener);

    /// Sends a request and returns its number.
    std::string Request(Json request, Completion completion);

    /// Tells whether it was sent: only the first answer to a request is.
    bool Answer(const std::string& seq, Json reply);

    /// Throws std::exception if the frame is malformed.
    void Receive(std::string_view frame);

    /// Lets time pass, for the heartbeat.
    void Update(double seconds);

    /// How many of our requests are waiting for their reply.
    std::size_t OpenRequests() const { return sent_.size(); }

    /// How many of the library's request numbers are remembered, so that a late copy is no news.
    std::size_t RememberedRequests() const { return seen_.size(); }

private:
    struct Sent {
        Json request;
        Completion completion;
    };
    struct Received {
        std::optional<Json> reply;
        double wantedAt = 0;  ///< When the library last showed that it is waiting.
    };

    void Write(std::string_view type, std::string_view seq, const Json& body);
    void OnHeartbeat(const Json& numbers);
    /// Whether the number is new; it is then remembered, the oldest forgotten past the bound.
    bool Remember(const std::string& seq);

    Transport transport_;
    Listener listener_;
    FrameReader reader_;
    double now_ = 0;
    double heartbeatAt_ = 0;
    std::int64_t lastSeq_ = 0;
    std::map<std::int64_t, Sent> sent_;
    std::map<std::string, Received> received_;
    // Outlast received_, so that a late copy is no news; the oldest go first, past the bound.
    std::unordered_set<std::string> seen_;
    std::deque<std::string> seenOrder_;
};

}  // namespace host

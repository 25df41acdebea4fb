#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "bridge/frame.h"

namespace diorama {

/// Requests and replies, in both directions, over a transport that may lose, repeat and reorder
/// frames. Each end lists its open requests in a heartbeat; the other then sends a stored reply
/// again, recalls a request that it never saw, and forgets those no longer listed. Nothing times
/// out, and a frame that makes no sense is dropped without a word.
class SafePipe : public Object {
public:
    /// Delivers one frame to the peer. It may call back into the pipe.
    using DoInvoke = Action<const std::string&>;

    /// Answers one request. Only the first call counts, and none once the peer has given up.
    using SendResponse = Action<const Json&>;

    /// Gets each of the peer's requests once. If it throws, the reply is the empty text.
    using Listener = Action<Json, SendResponse>;

    /// Gets the reply: an object, or the empty text if the peer's listener failed.
    using ReceiveResponse = Action<Json>;

    SafePipe(DoInvoke doInvoke, Listener listener, std::chrono::milliseconds heartbeat);

    void Send(const Json& message, ReceiveResponse callBack);

    /// Takes one frame from the transport. Never throws.
    void Incomming(std::string_view text);

    /// Sends the heartbeat when it is due.
    void Update();

private:
    /// A message as first written. Shared, since writing it may end its session.
    using Frames = std::shared_ptr<const std::vector<std::string>>;

    struct OwnRequest {
        Frames frames;
        ReceiveResponse callBack;
    };

    struct PeerRequest {
        Frames reply;  ///< Null until there is one.
        bool visited = false;
    };

    static Frames Pack(FrameType type, std::string_view seq, const Json& message);
    void Write(Frames frames) const;

    bool IsAwaited(const Frame& frame) const;
    std::optional<std::string> MergedMessage(Frame& frame);
    void Dispatch(FrameType type, const std::string& seq, std::string_view text);

    void OnRequest(const std::string& seq, Json message);
    void OnReply(const std::string& seq, Json message);
    void OnHeartbeat(const Json& openNumbers);
    void Reply(const std::string& seq, const Json& message);

    DoInvoke doInvoke_;
    Listener listener_;
    std::chrono::milliseconds heartbeat_;
    std::int64_t lastHeartbeat_;  // Unix milliseconds.
    std::int64_t lastSeq_ = 0;
    OrderedMap<std::string, OwnRequest> ownRequests_;
    StringMap<PeerRequest> peerRequests_;

    /// By type, number and count: the bodies so far, by index.
    std::map<std::tuple<FrameType, std::string, int>, std::map<int, std::string>> chunks_;
};

}  // namespace diorama

#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "bridge/frame.h"

namespace diorama {

/// Requests and replies, in both directions, over a transport that may lose, repeat, reorder and
/// damage frames. Each end lists its open requests in a heartbeat; the other then sends a stored
/// reply again, recalls a request that it never saw, and forgets those no longer listed. Nothing
/// times out. A late copy of a request that was answered and forgotten is dropped, for a while
/// (see kForgottenBeats), unless a heartbeat lists its number again or the peer uses the number
/// anew for another request.
///
/// Bytes that are no UTF-8 read as U+FFFD, as an escaped half of a pair does, with a warning; a
/// number is compared byte for byte as the peer wrote it, and written back so. A request that comes
/// damaged (its frame no JSON, as a cut one is) is recalled; one that the peer wrote unreadable,
/// or that comes so again when recalled, is refused under its number. A reply that cannot be read
/// ends its call with null. Each is logged, and so is any other frame that makes no sense.
///
/// The chunks of a message wait until it is whole, while its session lasts and within a bound;
/// what is dropped the heartbeat recalls, or the peer had given up.
class SafePipe : public Object {
public:
    /// Delivers one frame to the peer. It may call back into the pipe.
    using DoInvoke = Action<const std::string&>;

    /// Answers one request. Only the first call counts, and none once the peer has given up.
    using SendResponse = Action<const Json&>;

    /// Gets each of the peer's requests once. If it throws, the reply is the empty text.
    using Listener = Action<Json, SendResponse>;

    /// Gets the reply: an object, the empty text if the peer's listener failed, or null if the
    /// reply could not be read.
    using ReceiveResponse = Action<Json>;

    /// The reply that refuses a request that cannot be read, for why not.
    using Refusal = std::function<Json(const std::string& problem)>;

    /// The most recalls written between two calls of Update, whatever the heartbeats that came
    /// in between listed; the rest are asked for at the next heartbeat. A heartbeat itself is read
    /// whole, however many numbers it lists: it is the peer's whole list of open calls.
    static constexpr std::size_t kMaxRecallsPerUpdate = 1024;

    /// How long an answered request's number is kept once the peer stops listing it: for this
    /// many of the peer's heartbeats and at least as many heartbeat periods of ours, so that a
    /// late copy that comes within that time is dropped, whatever the numbering.
    static constexpr int kForgottenBeats = 10;

    /// What the forgotten numbers may hold, in bytes, each at its length and kForgottenCost.
    /// Above it, the oldest are let go early.
    static constexpr std::size_t kMaxForgottenBytes = std::size_t{16} << 20;
    static constexpr std::size_t kForgottenCost = 128;

    /// How many numbers of requests that came damaged are kept, the oldest let go first.
    static constexpr std::size_t kMaxDamagedKept = 1024;

    /// How often a request that keeps coming damaged is recalled before it is refused, however
    /// it was damaged. A peer that writes it unreadable sends the same bytes again, and is refused
    /// sooner: see OnUnreadable.
    static constexpr int kMaxRecallsOfDamage = 5;

    /// What the chunks of unfinished messages may hold by default, in bytes.
    static constexpr std::size_t kDefaultMaxWaitingBytes = std::size_t{64} << 20;

    /// What a waiting chunk costs besides its body, and a waiting message besides its chunks and
    /// its number, in bytes: their nodes and the allocator's share, rounded up.
    static constexpr std::size_t kChunkCost = 96;
    static constexpr std::size_t kMessageCost = 320;

    /// `maxWaitingBytes`, at least 1: above it, the chunks of the message that began first are
    /// dropped, until what waits fits. Each chunk counts its body's capacity and kChunkCost. With
    /// no `refusal`, a refusal is the empty text.
    SafePipe(DoInvoke doInvoke, Listener listener, std::chrono::milliseconds heartbeat,
             std::size_t maxWaitingBytes = kDefaultMaxWaitingBytes, Refusal refusal = {});

    void Send(const Json& message, ReceiveResponse callBack);

    /// Takes one frame from the transport. Never throws.
    void Incomming(std::string_view text);

    /// Sends the heartbeat when it is due. Logs one warning for the chunks dropped, and one for
    /// the recalls put off, since the last call, if there were any.
    void Update();

private:
    /// A message as first written. Shared, since writing it may end its session.
    using Frames = std::shared_ptr<const std::vector<std::string>>;

    struct OwnRequest {
        Frames frames;
        ReceiveResponse callBack;
    };

    /// What tells a late copy of a request from another request under its number: its text's
    /// hash, or none where any copy counts as late (a refused request's).
    using Digest = std::optional<std::size_t>;

    struct PeerRequest {
        std::string seqJson;  ///< The number as the peer wrote it.
        Digest digest;
        Frames reply;  ///< Null until there is one.
        bool visited = false;
    };

    /// A request that was answered and is no longer listed.
    struct Forgotten {
        Digest digest;
        std::uint64_t serial = 0;  ///< Of its latest entry in forgetting_.
        bool kept = true;          ///< False once a heartbeat listed it again.
        bool dropped = false;      ///< A copy was taken for a late one.
        std::int64_t beat = 0;     ///< The peer's heartbeat that forgot it.
    };
    using ForgottenMap = StringMap<Forgotten>;
    struct Forgetting {
        ForgottenMap::value_type* number;  ///< Stays put however the map grows.
        std::uint64_t serial;
        std::int64_t beat;
        std::int64_t time;  ///< Unix milliseconds.
    };

    /// A request of the peer's that came damaged, and was not yet read.
    struct Damage {
        std::string problem;
        int recalls = 0;        ///< How often it was asked for again.
        bool recalled = false;  ///< Since its last damaged copy came.
        int repeats = 0;        ///< Recalled copies running that came as the one before.
    };

    /// The chunks of one message so far.
    struct Chunks {
        std::map<int, std::string> bodies;  ///< By index.
        std::size_t bytes = 0;              ///< What they cost.
        std::int64_t arrival = 0;           ///< Which began first.
    };
    using ChunkKey = std::tuple<FrameType, std::string, int>;  ///< Type, number and count.
    using ChunkMap = std::map<ChunkKey, Chunks>;

    /// `seq` is the number's JSON.
    static Frames Pack(FrameType type, std::string_view seq, const Json& message);
    void Write(Frames frames) const;

    bool IsAwaited(const Frame& frame);
    /// The request under the number that was answered and forgotten, so that a copy of it is no
    /// new request; a heartbeat that lists the number again undoes that. Null if there is none.
    const Forgotten* FindForgotten(const std::string& seq) const;
    /// Whether a request is a late copy of one that was forgotten, which it logs.
    bool IsLateCopy(const std::string& seq, const Digest& digest);
    /// Takes the peer's word, in a heartbeat, that a number that was forgotten is open.
    void Relist(const std::string& seq);
    void Forget(const std::string& seq, const Digest& digest);
    void LetGoOfOldForgotten();
    std::optional<std::string> MergedMessage(Frame& frame);
    void Dispatch(FrameType type, const FrameSeq& seq, std::string_view text);
    void OnUnreadable(const FrameError& error);

    void OnRequest(const FrameSeq& seq, const Digest& digest, Json message);
    void OnReply(const std::string& seq, Json message);
    void OnHeartbeat(const std::vector<std::string>& openNumbers);
    void Reply(const std::string& seq, const Json& message);
    void Refuse(const FrameSeq& seq, const std::string& problem);

    void KeepWithinBound();
    void DropChunks(ChunkMap::iterator group);
    void DropChunksIf(const std::function<bool(const ChunkKey&)>& doomed);
    void ReportDropped();

    DoInvoke doInvoke_;
    Listener listener_;
    Refusal refusal_;
    std::chrono::milliseconds heartbeat_;
    std::int64_t lastHeartbeat_;  // Unix milliseconds.
    std::int64_t lastSeq_ = 0;
    OrderedMap<std::string, OwnRequest> ownRequests_;
    StringMap<PeerRequest> peerRequests_;

    ChunkMap chunks_;
    std::map<std::int64_t, ChunkMap::iterator> arrivals_;  ///< Those of chunks_, by arrival.
    std::size_t waitingBytes_ = 0;
    std::size_t maxWaitingBytes_;
    std::int64_t lastArrival_ = 0;
    struct {
        std::size_t messages = 0;
        std::size_t bytes = 0;
    } dropped_;  ///< Since the last warning.

    /// The peer's numbers that were answered and forgotten, by number and, in forgetting_, oldest
    /// first; within kForgottenBeats and kMaxForgottenBytes.
    ForgottenMap forgotten_;
    std::deque<Forgetting> forgetting_;
    std::size_t forgottenBytes_ = 0;
    std::uint64_t lastForgetting_ = 0;
    std::int64_t peerBeats_ = 0;  ///< The peer's heartbeats read.

    /// By number, oldest first; only while the peer lists it, and for kMaxDamagedKept at most.
    OrderedMap<std::string, Damage> damaged_;

    std::size_t recalls_ = 0;  ///< Written since the last Update.
    std::size_t putOff_ = 0;   ///< Not written since then, as there were too many.
};

}  // namespace diorama

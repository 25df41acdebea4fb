#pragma once

#include <chrono>
#include <cstdint>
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
/// times out. The peer numbers its requests upward, so a late copy of one that was forgotten is
/// dropped, unless a heartbeat lists its number again.
///
/// Bytes that are no UTF-8 read as U+FFFD, as an escaped half of a pair does, with a warning; a
/// number is compared so read, and written back as the peer wrote it. A request that comes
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

    /// The most numbers that one heartbeat may list. A peer has a few dozen calls open at most;
    /// a longer list is refused whole, as it would cost a recall for each unknown number.
    static constexpr std::size_t kMaxListedNumbers = 1024;

    /// The most recalls written between two calls of Update, whatever the heartbeats that came
    /// in between listed; the rest are asked for at the next heartbeat.
    static constexpr std::size_t kMaxRecallsPerUpdate = kMaxListedNumbers;

    /// How many forgotten numbers are kept one by one; those let go are kept by the highest of
    /// them, below which the peer sends no new number.
    static constexpr std::size_t kForgottenKept = 1024;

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

    struct PeerRequest {
        std::string seqJson;  ///< The number as the peer wrote it.
        Frames reply;         ///< Null until there is one.
        bool visited = false;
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

    bool IsAwaited(const Frame& frame) const;
    /// Whether a request under the number was answered and forgotten, so that a late copy of it,
    /// whole or a chunk, is no new request; a heartbeat that lists the number again undoes that.
    bool IsForgotten(const std::string& seq) const;
    void Forget(const std::string& seq);
    std::optional<std::string> MergedMessage(Frame& frame);
    void Dispatch(FrameType type, const FrameSeq& seq, std::string_view text);
    void OnUnreadable(const FrameError& error);

    void OnRequest(const FrameSeq& seq, Json message);
    void OnReply(const std::string& seq, Json message);
    void OnHeartbeat(const Json& openNumbers);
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

    /// The peer's numbers that were last forgotten, oldest first, kForgottenKept at most.
    OrderedSet<std::string> forgotten_;
    /// The highest number in decimal that forgotten_ let go: the peer numbers upward, so every
    /// number up to it is forgotten too, unless the last heartbeat listed it (relisted_).
    std::int64_t forgottenUpTo_ = 0;
    OrderedSet<std::string> relisted_;

    /// By number, oldest first; only while the peer lists it, and for kMaxListedNumbers at most.
    OrderedMap<std::string, Damage> damaged_;

    std::size_t recalls_ = 0;  ///< Written since the last Update.
    std::size_t putOff_ = 0;   ///< Not written since then, as there were too many.
};

}  // namespace diorama

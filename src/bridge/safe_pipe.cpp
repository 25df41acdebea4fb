#include "bridge/safe_pipe.h"

#include <algorithm>
#include <set>

#include "base/error.h"
#include "base/log.h"
#include "base/outside_text.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

/// How many forgotten numbers are remembered; a repeat older than that is rare and only costs a
/// heartbeat's wait.
constexpr std::size_t kForgottenKept = 1024;

}  // namespace

SafePipe::SafePipe(DoInvoke doInvoke, Listener listener, std::chrono::milliseconds heartbeat,
                   std::size_t maxWaitingBytes, Refusal refusal)
    : doInvoke_(std::move(doInvoke)),
      listener_(std::move(listener)),
      refusal_(refusal ? std::move(refusal) : [](const std::string&) { return Json(""); }),
      heartbeat_(heartbeat),
      lastHeartbeat_(engine::Time::UnixMilliseconds()),
      maxWaitingBytes_(std::max<std::size_t>(maxWaitingBytes, 1)) {}

void SafePipe::Send(const Json& message, ReceiveResponse callBack) {
    const std::string seq = std::to_string(++lastSeq_);
    const Frames frames = Pack(FrameType::Send, seq, message);
    ownRequests_[seq] = {frames, std::move(callBack)};
    Write(frames);
}

void SafePipe::Incomming(std::string_view text) {
    const Ref pin(this);
    try {
        std::string mended;
        const std::size_t invalid = FindInvalidUtf8(text);
        if (invalid != std::string_view::npos) text = mended = MendUtf8(text);

        Frame frame = ReadFrame(text);
        if (invalid != std::string_view::npos) {
            Log::Warning(
                "The bridge read the bytes that are no UTF-8 in a frame numbered \"{}\" as "
                "U+FFFD, the first at byte {} of {}",
                frame.seq, invalid, text.size());
        }
        if (!IsAwaited(frame)) return;
        if (const auto message = MergedMessage(frame)) Dispatch(frame.type, frame.seq, *message);
    } catch (const FrameError& error) {
        Refuse(error.RequestSeq(), error.what());
    } catch (...) {
        // The peer's heartbeat and recall are the only repair that the protocol has.
        Log::Error("The bridge dropped a frame: {}", DescribeError().message);
    }
}

void SafePipe::Update() {
    ReportDropped();

    // A wall clock that is set back must not silence the heartbeat until it has caught up.
    const std::int64_t now = engine::Time::UnixMilliseconds();
    if (std::abs(now - lastHeartbeat_) <= heartbeat_.count()) return;
    lastHeartbeat_ = now;

    Json openNumbers = Json::array();
    for (const auto& [seq, request] : ownRequests_) openNumbers.push_back(seq);
    Write(Pack(FrameType::Heartbeat, "", openNumbers));
}

SafePipe::Frames SafePipe::Pack(FrameType type, std::string_view seq, const Json& message) {
    return std::make_shared<const std::vector<std::string>>(WriteFrames(type, seq, message));
}

void SafePipe::Write(Frames frames) const {
    for (const std::string& frame : *frames) doInvoke_(frame);
}

// Asked before a chunk is kept, so that the late copy of one does not wait for the others for ever.
// A whole request of a forgotten number still runs, as the protocol cannot tell it from a new one;
// a chunk of one would only wait for its heartbeat.
bool SafePipe::IsAwaited(const Frame& frame) const {
    if (frame.type == FrameType::Heartbeat) return true;
    if (frame.type == FrameType::Send) {
        return !peerRequests_.contains(frame.seq) &&
               (frame.count == 1 || !forgotten_.contains(frame.seq));
    }
    return ownRequests_.contains(frame.seq);
}

std::optional<std::string> SafePipe::MergedMessage(Frame& frame) {
    if (frame.count == 1) return std::move(frame.body);

    const auto [group, began] = chunks_.try_emplace({frame.type, frame.seq, frame.count});
    Chunks& chunks = group->second;
    if (began) chunks.arrival = ++lastArrival_;
    const std::size_t bytes = frame.body.size();
    if (!chunks.bodies.try_emplace(frame.index, std::move(frame.body)).second) return std::nullopt;
    chunks.bytes += bytes;
    waitingBytes_ += bytes;
    if (std::ssize(chunks.bodies) < frame.count) {
        KeepWithinBound();
        return std::nullopt;
    }

    std::string message;
    message.reserve(chunks.bytes);
    for (const auto& [index, body] : chunks.bodies) message += body;
    waitingBytes_ -= chunks.bytes;
    chunks_.erase(group);
    return message;
}

void SafePipe::KeepWithinBound() {
    if (waitingBytes_ <= maxWaitingBytes_) return;
    // The message that began first is the likeliest to have lost a chunk.
    std::vector<std::pair<std::int64_t, ChunkKey>> byArrival;
    for (const auto& [key, chunks] : chunks_) byArrival.emplace_back(chunks.arrival, key);
    std::ranges::sort(byArrival);
    std::size_t bytes = waitingBytes_;
    std::set<ChunkKey> doomed;
    for (const auto& [arrival, key] : byArrival) {
        if (bytes <= maxWaitingBytes_) break;
        bytes -= chunks_.at(key).bytes;
        doomed.insert(key);
    }
    DropChunksIf([&](const ChunkKey& key) { return doomed.contains(key); });
}

void SafePipe::DropChunksIf(const std::function<bool(const ChunkKey&)>& doomed) {
    std::erase_if(chunks_, [&](const auto& entry) {
        if (!doomed(entry.first)) return false;
        ++dropped_.messages;
        dropped_.bytes += entry.second.bytes;
        waitingBytes_ -= entry.second.bytes;
        return true;
    });
}

void SafePipe::ReportDropped() {
    if (dropped_.messages == 0) return;
    Log::Warning(
        "The bridge dropped the chunks of {} unfinished messages, {} bytes: the peer no longer "
        "waited for them, or more than {} bytes waited",
        dropped_.messages, dropped_.bytes, maxWaitingBytes_);
    dropped_ = {};
}

void SafePipe::Dispatch(FrameType type, const std::string& seq, std::string_view text) {
    if (type == FrameType::Resend) return Write(ownRequests_.at(seq).frames);

    std::string problem;
    Json message;
    try {
        message = text.empty() ? Json("") : ReadMessage(text);
    } catch (const FrameError& error) {
        problem = error.what();
    }

    if (type == FrameType::Send) {
        if (message.is_object()) return OnRequest(seq, std::move(message));
        Refuse(seq, problem.empty()
                        ? fmt::format("the request is {}, not an object", message.type_name())
                        : problem);
    } else if (type == FrameType::Response) {
        if (message.is_object() || message == "") return OnReply(seq, std::move(message));
        Log::Error("The bridge could not read the reply to request \"{}\": {}", seq,
                   problem.empty() ? fmt::format("it is {}", message.type_name()) : problem);
        OnReply(seq, nullptr);
    } else if (message.is_array()) {
        OnHeartbeat(message);
    } else {
        Log::Error("The bridge dropped a heartbeat that lists no numbers: {}",
                   problem.empty() ? message.type_name() : problem);
    }
}

void SafePipe::OnRequest(const std::string& seq, Json message) {
    peerRequests_.try_emplace(seq);
    try {
        listener_(std::move(message),
                  {this, [this, seq](const Json& reply) { Reply(seq, reply); }});
    } catch (...) {
        Log::Error("The bridge answered the peer's request \"{}\" with the empty text: {}", seq,
                   DescribeError().message);
        Reply(seq, "");
    }
}

void SafePipe::OnReply(const std::string& seq, Json message) {
    const ReceiveResponse callBack = std::move(ownRequests_.at(seq).callBack);
    ownRequests_.erase(seq);
    callBack(std::move(message));
}

void SafePipe::OnHeartbeat(const Json& openNumbers) {
    if (openNumbers.size() > kMaxListedNumbers) {
        return Log::Error(
            "The bridge refused a heartbeat that lists {} numbers, more than the {} "
            "that one may list",
            openNumbers.size(), kMaxListedNumbers);
    }
    // Written last: a recalled request may arrive at once, and must not be forgotten as unlisted.
    std::vector<Frames> repairs;
    for (const Json& number : openNumbers) {
        const std::string seq = TextOf(number);
        const auto request = peerRequests_.find(seq);
        if (request == peerRequests_.end()) {
            // Still open on the other side after all, as a heartbeat that came late had said.
            forgotten_.erase(seq);
            repairs.push_back(Pack(FrameType::Resend, seq, nullptr));
        } else if (!std::exchange(request->second.visited, true) && request->second.reply) {
            repairs.push_back(request->second.reply);
        }
    }

    // A number that the peer no longer lists has been answered.
    std::erase_if(peerRequests_, [this](const auto& entry) {
        if (entry.second.visited) return false;
        forgotten_.insert(entry.first);
        if (forgotten_.size() > kForgottenKept) forgotten_.erase(forgotten_.begin());
        return true;
    });
    for (auto& [seq, request] : peerRequests_) request.visited = false;

    // Nor will the chunks of a request that it no longer lists, of a reply that nobody awaits or
    // of an older heartbeat ever make a message.
    std::set<std::string, std::less<>> listed;
    for (const Json& number : openNumbers) listed.insert(TextOf(number));
    DropChunksIf([&](const ChunkKey& key) {
        const auto& [type, seq, count] = key;
        if (type == FrameType::Send) return !listed.contains(seq);
        if (type == FrameType::Response) return !ownRequests_.contains(seq);
        return true;
    });

    for (const Frames& frames : repairs) Write(frames);
}

void SafePipe::Refuse(const std::string& seq, const std::string& problem) {
    // A request that runs, or was answered, is not undone by a broken copy of it.
    if (seq.empty() || peerRequests_.contains(seq)) {
        return Log::Error("The bridge dropped a frame that it cannot read: {}", problem);
    }
    Log::Error("The bridge refused the peer's request \"{}\": {}", seq, problem);
    // Kept like any answer, so that a heartbeat that lists it gets the refusal again, not a recall.
    peerRequests_.try_emplace(seq);
    Reply(seq, refusal_(problem));
}

void SafePipe::Reply(const std::string& seq, const Json& message) {
    const auto request = peerRequests_.find(seq);
    if (request == peerRequests_.end() || request->second.reply) return;
    request->second.reply = Pack(FrameType::Response, seq, message);
    Write(request->second.reply);
}

}  // namespace diorama

#include "bridge/safe_pipe.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "base/error.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/outside_text.h"
#include "engine/platform/clock.h"

namespace diorama {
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
    const Frames frames = Pack(FrameType::Send, DumpJson(seq), message);
    ownRequests_[seq] = {frames, std::move(callBack)};
    Write(frames);
}

void SafePipe::Incomming(std::string_view text) {
    const Ref pin(this);
    try {
        Frame frame = ReadFrame(text);
        if (frame.invalidByte != std::string_view::npos) {
            Log::Warning(
                "The bridge read the bytes that are no UTF-8 in a frame numbered \"{}\" as "
                "U+FFFD, the first at byte {} of {}",
                ShownSeq(frame.seq.text), frame.invalidByte, text.size());
        }
        if (!IsAwaited(frame)) return;
        if (const auto message = MergedMessage(frame)) Dispatch(frame.type, frame.seq, *message);
    } catch (const FrameError& error) {
        OnUnreadable(error);
    } catch (...) {
        // The peer's heartbeat and recall are the only repair that the protocol has.
        Log::Error("The bridge dropped a frame: {}", DescribeError().message);
    }
}

void SafePipe::Update() {
    ReportDropped();
    if (putOff_ > 0) {
        Log::Warning(
            "The bridge put off {} recalls until the next heartbeat: it writes at most {} a frame",
            putOff_, kMaxRecallsPerUpdate);
    }
    recalls_ = putOff_ = 0;

    // A wall clock that is set back must not silence the heartbeat until it has caught up.
    const std::int64_t now = engine::Time::UnixMilliseconds();
    if (std::abs(now - lastHeartbeat_) <= heartbeat_.count()) return;
    lastHeartbeat_ = now;

    Json openNumbers = Json::array();
    for (const auto& [seq, request] : ownRequests_) openNumbers.push_back(seq);
    Write(Pack(FrameType::Heartbeat, R"("")", openNumbers));
}

SafePipe::Frames SafePipe::Pack(FrameType type, std::string_view seq, const Json& message) {
    return std::make_shared<const std::vector<std::string>>(WriteFramesUnder(type, seq, message));
}

void SafePipe::Write(Frames frames) const {
    for (const std::string& frame : *frames) doInvoke_(frame);
}

// Asked before a chunk is kept, so that the late copy of one does not wait for the others for ever,
// nor a late copy of a request that was answered run again. A copy of a request that runs is no
// news. A whole one of a request that was forgotten is told from another under the same number by
// its text; a chunk is taken for a late copy, and a peer that used the number anew has it recalled
// at its next heartbeat.
bool SafePipe::IsAwaited(const Frame& frame) {
    if (frame.type == FrameType::Heartbeat) return true;
    const std::string& seq = frame.seq.text;
    if (frame.type == FrameType::Send) {
        if (peerRequests_.contains(seq)) return false;
        const Forgotten* forgotten = FindForgotten(seq);
        if (!forgotten || (frame.count == 1 && forgotten->digest)) return true;
        return !IsLateCopy(seq, std::nullopt);
    }
    return ownRequests_.contains(seq);
}

const SafePipe::Forgotten* SafePipe::FindForgotten(const std::string& seq) const {
    const auto found = forgotten_.find(seq);
    return found != forgotten_.end() && found->second.kept ? &found->second : nullptr;
}

bool SafePipe::IsLateCopy(const std::string& seq, const Digest& digest) {
    const auto found = forgotten_.find(seq);
    if (found == forgotten_.end() || !found->second.kept) return false;
    Forgotten* forgotten = &found->second;
    // The peer used the number again, for another request.
    if (forgotten->digest && digest && *forgotten->digest != *digest) return false;
    forgotten->dropped = true;
    Log::Warning(
        "The bridge dropped a late copy of the peer's request \"{}\", which was answered and "
        "forgotten {} of its heartbeats ago",
        ShownSeq(seq), peerBeats_ - forgotten->beat);
    return true;
}

void SafePipe::Relist(const std::string& seq) {
    const auto found = forgotten_.find(seq);
    if (found == forgotten_.end() || !found->second.kept) return;
    found->second.kept = false;
    // A copy that was taken for a late one, of a request that was forgotten before the last
    // heartbeat, is still awaited: the peer numbers anew, and repeats what it sent under the same
    // numbers. None of the older numbers is to be trusted then. (A stale heartbeat that came
    // across a newer one forgets a request that the very next heartbeat lists again.)
    if (!found->second.dropped || peerBeats_ - found->second.beat < 2) return;
    Log::Warning(
        "The bridge lets go of the {} numbers that it kept of answered requests: the peer uses "
        "its numbers anew, as \"{}\"",
        forgotten_.size(), ShownSeq(seq));
    forgotten_.clear();
    forgetting_.clear();
    forgottenBytes_ = 0;
}

void SafePipe::Forget(const std::string& seq, const Digest& digest) {
    const auto entry = forgotten_.try_emplace(seq).first;
    entry->second = {digest, ++lastForgetting_, true, false, peerBeats_};
    forgetting_.push_back({&*entry, lastForgetting_, peerBeats_, engine::Time::UnixMilliseconds()});
    forgottenBytes_ += kForgottenCost + entry->first.capacity();
}

void SafePipe::LetGoOfOldForgotten() {
    const std::int64_t now = engine::Time::UnixMilliseconds();
    const std::int64_t period = kForgottenBeats * heartbeat_.count();
    while (!forgetting_.empty()) {
        const Forgetting& oldest = forgetting_.front();
        // A wall clock that is set back lets go of them too, rather than keeping them for ever.
        const bool old =
            peerBeats_ - oldest.beat > kForgottenBeats && std::abs(now - oldest.time) > period;
        if (!old && forgottenBytes_ <= kMaxForgottenBytes) break;
        forgottenBytes_ -= kForgottenCost + oldest.number->first.capacity();
        // An entry of a number that was forgotten again since is not its latest.
        if (oldest.number->second.serial == oldest.serial) {
            forgotten_.erase(forgotten_.find(oldest.number->first));
        }
        forgetting_.pop_front();
    }
}

std::optional<std::string> SafePipe::MergedMessage(Frame& frame) {
    if (frame.count == 1) return std::move(frame.body);

    const ChunkKey key{frame.type, frame.seq.text, frame.count};
    const auto [group, began] = chunks_.try_emplace(key);
    Chunks& chunks = group->second;
    const auto cost = [&](std::size_t bytes) {
        chunks.bytes += bytes;
        waitingBytes_ += bytes;
    };
    if (began) {
        chunks.arrival = ++lastArrival_;
        arrivals_.emplace(chunks.arrival, group);
        cost(kMessageCost + frame.seq.text.capacity());
    }
    const auto [body, added] = chunks.bodies.try_emplace(frame.index, std::move(frame.body));
    if (!added) return std::nullopt;
    cost(kChunkCost + body->second.capacity());
    if (std::ssize(chunks.bodies) < frame.count) {
        KeepWithinBound();
        return std::nullopt;
    }

    std::size_t length = 0;
    for (const auto& [index, text] : chunks.bodies) length += text.size();
    std::string message;
    message.reserve(length);
    for (const auto& [index, text] : chunks.bodies) message += text;
    waitingBytes_ -= chunks.bytes;
    arrivals_.erase(chunks.arrival);
    chunks_.erase(group);
    return message;
}

void SafePipe::KeepWithinBound() {
    // The message that began first is the likeliest to have lost a chunk.
    while (waitingBytes_ > maxWaitingBytes_ && !arrivals_.empty()) {
        DropChunks(arrivals_.begin()->second);
    }
}

void SafePipe::DropChunks(ChunkMap::iterator group) {
    ++dropped_.messages;
    dropped_.bytes += group->second.bytes;
    waitingBytes_ -= group->second.bytes;
    arrivals_.erase(group->second.arrival);
    chunks_.erase(group);
}

void SafePipe::DropChunksIf(const std::function<bool(const ChunkKey&)>& doomed) {
    for (auto group = chunks_.begin(); group != chunks_.end();) {
        const auto next = std::next(group);
        if (doomed(group->first)) DropChunks(group);
        group = next;
    }
}

void SafePipe::ReportDropped() {
    if (dropped_.messages == 0) return;
    Log::Warning(
        "The bridge dropped the chunks of {} unfinished messages, {} bytes: the peer no longer "
        "waited for them, or more than {} bytes waited",
        dropped_.messages, dropped_.bytes, maxWaitingBytes_);
    dropped_ = {};
}

void SafePipe::Dispatch(FrameType type, const FrameSeq& seq, std::string_view text) {
    if (type == FrameType::Resend) return Write(ownRequests_.at(seq.text).frames);

    // Its numbers are compared by their bytes as they came, which the JSON reader would mend.
    if (type == FrameType::Heartbeat) {
        if (const auto numbers = ReadNumbers(text)) return OnHeartbeat(*numbers);
    }

    std::string problem;
    Json message;
    try {
        // Only a heartbeat's body keeps the bytes that are no UTF-8.
        const std::string mended = type == FrameType::Heartbeat ? MendUtf8(text) : std::string();
        message = text.empty() ? Json("") : ReadMessage(mended.empty() ? text : mended);
    } catch (const FrameError& error) {
        problem = error.what();
    }

    if (type == FrameType::Heartbeat) {
        if (problem.empty()) {
            problem = message.is_array() ? "a number in it cannot be read" : message.type_name();
        }
        return Log::Error("The bridge dropped a heartbeat that lists no numbers: {}", problem);
    }

    if (type == FrameType::Send) {
        const Digest digest = std::hash<std::string_view>()(text);
        if (IsLateCopy(seq.text, digest)) return;
        if (message.is_object()) return OnRequest(seq, digest, std::move(message));
        Refuse(seq, problem.empty()
                        ? fmt::format("the request is {}, not an object", message.type_name())
                        : problem);
    } else {
        if (message.is_object() || message == "") return OnReply(seq.text, std::move(message));
        Log::Error("The bridge could not read the reply to request \"{}\": {}", seq.text,
                   problem.empty() ? fmt::format("it is {}", message.type_name()) : problem);
        OnReply(seq.text, nullptr);
    }
}

void SafePipe::OnUnreadable(const FrameError& error) {
    const std::string& seq = error.RequestSeq();
    const std::string_view problem = error.what();
    const bool damaged = error.Damage() != FrameDamage::None;
    if (error.Type() == FrameType::Response && !damaged &&
        ownRequests_.contains(error.Seq().text)) {
        // The peer would only send it so again.
        Log::Error("The bridge could not read the reply to request \"{}\": {}", error.Seq().text,
                   problem);
        return OnReply(error.Seq().text, nullptr);
    }
    if (seq.empty() || peerRequests_.contains(seq) || FindForgotten(seq)) {
        // Nothing to answer, or a request that runs or was answered, which a broken copy does not
        // undo. What was lost on the way the heartbeat repairs.
        if (damaged) {
            return Log::Warning("The bridge dropped a frame that came damaged: {}", problem);
        }
        return Log::Error("The bridge dropped a frame that it cannot read: {}", problem);
    }
    if (!damaged) return Refuse(error.Seq(), std::string(problem));

    // Asked for again at the peer's next heartbeat. A copy that answers a recall as broken as the
    // last one came is the peer's own doing; but a cut may fall at the same place twice, so a frame
    // that ends too soon has to come so on two recalls running.
    Damage& damage = damaged_.try_emplace(seq).first->second;
    if (damage.recalled) {
        damage.repeats = damage.problem == problem ? damage.repeats + 1 : 0;
        const int repeats = error.Damage() == FrameDamage::Cut ? 2 : 1;
        if (damage.repeats >= repeats || damage.recalls >= kMaxRecallsOfDamage) {
            return Refuse(error.Seq(), std::string(problem));
        }
    }
    damage.problem = problem;
    damage.recalled = false;
    if (damaged_.size() > kMaxDamagedKept) damaged_.erase(damaged_.begin());
    Log::Warning("The bridge could not read the peer's request \"{}\", and asks for it again: {}",
                 ShownSeq(seq), problem);
}

void SafePipe::OnRequest(const FrameSeq& seq, const Digest& digest, Json message) {
    peerRequests_.try_emplace(seq.text, PeerRequest{seq.json, digest});
    if (const auto forgotten = forgotten_.find(seq.text); forgotten != forgotten_.end()) {
        forgotten->second.kept = false;
    }
    damaged_.erase(seq.text);
    try {
        listener_(std::move(message),
                  {this, [this, number = seq.text](const Json& reply) { Reply(number, reply); }});
    } catch (...) {
        Log::Error("The bridge answered the peer's request \"{}\" with the empty text: {}",
                   ShownSeq(seq.text), DescribeError().message);
        Reply(seq.text, "");
    }
}

void SafePipe::OnReply(const std::string& seq, Json message) {
    const ReceiveResponse callBack = std::move(ownRequests_.at(seq).callBack);
    ownRequests_.erase(seq);
    callBack(std::move(message));
}

void SafePipe::OnHeartbeat(const std::vector<std::string>& openNumbers) {
    ++peerBeats_;
    // Written last: a recalled request may arrive at once, and must not be forgotten as unlisted.
    std::vector<Frames> repairs;
    for (const std::string& seq : openNumbers) {
        const auto request = peerRequests_.find(seq);
        if (request == peerRequests_.end()) {
            // Still open on the other side after all, as a heartbeat that came late had said.
            Relist(seq);
            // Heartbeats may come many to a frame, and each unknown number costs a frame.
            if (recalls_ >= kMaxRecallsPerUpdate) {
                ++putOff_;
                continue;
            }
            ++recalls_;
            if (Damage* damage = damaged_.Find(seq)) {
                damage->recalled = true;
                ++damage->recalls;
            }
            repairs.push_back(Pack(FrameType::Resend, SeqJson(seq), nullptr));
        } else if (!std::exchange(request->second.visited, true) && request->second.reply) {
            repairs.push_back(request->second.reply);
        }
    }

    // A number that the peer no longer lists has been answered.
    std::erase_if(peerRequests_, [this](const auto& entry) {
        if (entry.second.visited) return false;
        Forget(entry.first, entry.second.digest);
        return true;
    });
    for (auto& [seq, request] : peerRequests_) request.visited = false;
    LetGoOfOldForgotten();

    // Nor will the chunks of a request that it no longer lists, of a reply that nobody awaits or
    // of an older heartbeat ever make a message.
    const std::unordered_set<std::string_view> listed(openNumbers.begin(), openNumbers.end());
    DropChunksIf([&](const ChunkKey& key) {
        const auto& [type, seq, count] = key;
        if (type == FrameType::Send) return !listed.contains(seq);
        if (type == FrameType::Response) return !ownRequests_.contains(seq);
        return true;
    });
    damaged_.EraseIf([&](const auto& entry) { return !listed.contains(entry.first); });

    for (const Frames& frames : repairs) Write(frames);
}

void SafePipe::Refuse(const FrameSeq& seq, const std::string& problem) {
    if (seq.text.empty()) {
        return Log::Error("The bridge dropped a frame that it cannot read: {}", problem);
    }
    Log::Error("The bridge refused the peer's request \"{}\": {}", ShownSeq(seq.text), problem);
    // Kept like any answer, so that a heartbeat that lists it gets the refusal again, not a recall.
    damaged_.erase(seq.text);
    peerRequests_.try_emplace(seq.text, PeerRequest{seq.json});
    if (const auto forgotten = forgotten_.find(seq.text); forgotten != forgotten_.end()) {
        forgotten->second.kept = false;
    }
    // Its chunks that wait will make no message now; found by their key's prefix, so that many
    // refusals cost little however many messages wait.
    const auto first = chunks_.lower_bound({FrameType::Send, seq.text, INT_MIN});
    const auto last = chunks_.upper_bound({FrameType::Send, seq.text, INT_MAX});
    for (auto group = first; group != last;) DropChunks(group++);
    Reply(seq.text, refusal_(problem));
}

void SafePipe::Reply(const std::string& seq, const Json& message) {
    const auto request = peerRequests_.find(seq);
    if (request == peerRequests_.end() || request->second.reply) return;
    request->second.reply = Pack(FrameType::Response, request->second.seqJson, message);
    Write(request->second.reply);
}

}  // namespace diorama

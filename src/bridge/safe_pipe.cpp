#include "bridge/safe_pipe.h"

#include "engine/platform/clock.h"

namespace diorama {

SafePipe::SafePipe(DoInvoke doInvoke, Listener listener, std::chrono::milliseconds heartbeat)
    : doInvoke_(std::move(doInvoke)),
      listener_(std::move(listener)),
      heartbeat_(heartbeat),
      lastHeartbeat_(engine::Time::UnixMilliseconds()) {}

void SafePipe::Send(const Json& message, ReceiveResponse callBack) {
    const std::string seq = std::to_string(++lastSeq_);
    const Frames frames = Pack(FrameType::Send, seq, message);
    ownRequests_[seq] = {frames, std::move(callBack)};
    Write(frames);
}

void SafePipe::Incomming(std::string_view text) {
    const Ref pin(this);
    try {
        std::optional<Frame> frame = ReadFrame(text);
        if (!frame || !IsAwaited(*frame)) return;
        if (const auto message = MergedMessage(*frame)) Dispatch(frame->type, frame->seq, *message);
    } catch (...) {
        // The peer's heartbeat and recall are the only repair that the protocol has.
    }
}

void SafePipe::Update() {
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
bool SafePipe::IsAwaited(const Frame& frame) const {
    if (frame.type == FrameType::Heartbeat) return true;
    if (frame.type == FrameType::Send) return !peerRequests_.contains(frame.seq);
    return ownRequests_.contains(frame.seq);
}

std::optional<std::string> SafePipe::MergedMessage(Frame& frame) {
    if (frame.count == 1) return std::move(frame.body);

    const auto group = chunks_.try_emplace({frame.type, frame.seq, frame.count}).first;
    group->second.try_emplace(frame.index, std::move(frame.body));
    if (std::ssize(group->second) < frame.count) return std::nullopt;

    std::string message;
    for (const auto& [index, body] : group->second) message += body;
    chunks_.erase(group);
    return message;
}

void SafePipe::Dispatch(FrameType type, const std::string& seq, std::string_view text) {
    if (type == FrameType::Resend) return Write(ownRequests_.at(seq).frames);

    Json message = text.empty() ? Json("") : ReadMessage(text).value_or(Json());
    if (type == FrameType::Send && message.is_object()) {
        OnRequest(seq, std::move(message));
    } else if (type == FrameType::Response && (message.is_object() || message == "")) {
        OnReply(seq, std::move(message));
    } else if (type == FrameType::Heartbeat && message.is_array()) {
        OnHeartbeat(message);
    }
}

void SafePipe::OnRequest(const std::string& seq, Json message) {
    peerRequests_.try_emplace(seq);
    try {
        listener_(std::move(message),
                  {this, [this, seq](const Json& reply) { Reply(seq, reply); }});
    } catch (...) {
        Reply(seq, "");
    }
}

void SafePipe::OnReply(const std::string& seq, Json message) {
    const ReceiveResponse callBack = std::move(ownRequests_.at(seq).callBack);
    ownRequests_.erase(seq);
    callBack(std::move(message));
}

void SafePipe::OnHeartbeat(const Json& openNumbers) {
    // Written last: a recalled request may arrive at once, and must not be forgotten as unlisted.
    std::vector<Frames> repairs;
    for (const Json& number : openNumbers) {
        const std::string seq = TextOf(number);
        const auto request = peerRequests_.find(seq);
        if (request == peerRequests_.end()) {
            repairs.push_back(Pack(FrameType::Resend, seq, nullptr));
        } else if (!std::exchange(request->second.visited, true) && request->second.reply) {
            repairs.push_back(request->second.reply);
        }
    }

    // A number that the peer no longer lists has been answered.
    std::erase_if(peerRequests_, [](const auto& entry) { return !entry.second.visited; });
    for (auto& [seq, request] : peerRequests_) request.visited = false;

    for (const Frames& frames : repairs) Write(frames);
}

void SafePipe::Reply(const std::string& seq, const Json& message) {
    const auto request = peerRequests_.find(seq);
    if (request == peerRequests_.end() || request->second.reply) return;
    request->second.reply = Pack(FrameType::Response, seq, message);
    Write(request->second.reply);
}

}  // namespace diorama

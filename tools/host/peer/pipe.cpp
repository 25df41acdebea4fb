#include "host/peer/pipe.h"

namespace host {
namespace {

constexpr double kHeartbeatSeconds = 1;

// A heartbeat may have been overtaken by a request that it does not list yet, so one that leaves a
// number out proves nothing until some time has passed.
constexpr double kKeepReplySeconds = 5;

// The library's numbers that are remembered after their reply has gone: a copy comes late by
// seconds, not by thousands of requests, and a long session must not keep every number it saw.
constexpr std::size_t kSeenKept = 4096;

}  // namespace

Pipe::Pipe(Transport transport, Listener listener)
    : transport_(std::move(transport)), listener_(std::move(listener)) {}

std::string Pipe::Request(Json request, Completion completion) {
    const Sent& sent = sent_[++lastSeq_] = {std::move(request), std::move(completion)};
    std::string seq = std::to_string(lastSeq_);
    Write(kRequestFrame, seq, sent.request);
    return seq;
}

bool Pipe::Answer(const std::string& seq, Json reply) {
    const auto found = received_.find(seq);
    if (found == received_.end() || found->second.reply) return false;
    Write(kReplyFrame, seq, found->second.reply.emplace(std::move(reply)));
    return true;
}

void Pipe::Receive(std::string_view frame) {
    const std::optional<Message> message = reader_.Read(frame);
    if (!message) return;
    const auto& [type, seq, body] = *message;

    if (type == kHeartbeatFrame) {
        OnHeartbeat(body);
    } else if (type == kRequestFrame) {
        if (!Remember(seq)) return;
        received_[seq].wantedAt = now_;
        listener_(seq, body);
    } else if (type == kReplyFrame) {
        if (const auto sent = sent_.extract(std::stoll(seq))) sent.mapped().completion(seq, body);
    } else if (type == kRecallFrame) {
        const auto sent = sent_.find(std::stoll(seq));
        if (sent != sent_.end()) Write(kRequestFrame, seq, sent->second.request);
    } else {
        throw std::runtime_error("its type is unknown");
    }
}

void Pipe::Update(double seconds) {
    now_ += seconds;
    if (now_ - heartbeatAt_ <= kHeartbeatSeconds) return;
    heartbeatAt_ = now_;
    Json numbers = Json::array();
    for (const auto& [seq, _] : sent_) numbers.push_back(std::to_string(seq));
    Write(kHeartbeatFrame, "", numbers);
}

void Pipe::Write(std::string_view type, std::string_view seq, const Json& body) {
    for (std::string& frame : WriteFrames(type, seq, body)) transport_(std::move(frame));
}

bool Pipe::Remember(const std::string& seq) {
    if (received_.contains(seq) || !seen_.insert(seq).second) return false;
    seenOrder_.push_back(seq);
    if (seenOrder_.size() > kSeenKept) {
        seen_.erase(seenOrder_.front());
        seenOrder_.pop_front();
    }
    return true;
}

void Pipe::OnHeartbeat(const Json& numbers) {
    for (const std::string& seq : numbers.get<std::vector<std::string>>()) {
        if (const auto found = received_.find(seq); found != received_.end()) {
            found->second.wantedAt = now_;
            if (found->second.reply) Write(kReplyFrame, seq, *found->second.reply);
        } else if (!seen_.contains(seq)) {
            Write(kRecallFrame, seq, nullptr);
        }
    }
    std::erase_if(received_, [this](const auto& entry) {
        return now_ - entry.second.wantedAt > kKeepReplySeconds;
    });
}

}  // namespace host

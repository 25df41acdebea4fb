#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/peer/json.h"

namespace host {

inline constexpr std::string_view kRequestFrame = "invokeService";
inline constexpr std::string_view kReplyFrame = "invokeCallback";
inline constexpr std::string_view kRecallFrame = "invokeRecall";
inline constexpr std::string_view kHeartbeatFrame = "invokeHeartbeat";

/// The most UTF-16 units of a message's text that one frame carries.
inline constexpr std::size_t kChunkUnits = 1 << 20;

/// What one frame carries, or several if it is long.
struct Message {
    std::string type;
    std::string seq;
    Json body;
};

std::vector<std::string> WriteFrames(std::string_view type, std::string_view seq, const Json& body);

/// Joins frames into messages. It is stricter than a phone would be, since its job is also to
/// notice a library that writes them wrongly.
class FrameReader {
public:
    /// The message that this frame completes, if any. Throws std::exception if it is malformed.
    std::optional<Message> Read(std::string_view frame);

private:
    /// By type and number, then by index. The pieces are still escaped, as they stood in their
    /// frames: one may end in half a surrogate pair, which only makes sense with the next.
    std::map<std::pair<std::string, std::string>, std::map<int, std::string>> partial_;
};

}  // namespace host

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace diorama {

enum class FrameType {
    Send,       ///< "invokeService": a request, under its sender's number.
    Response,   ///< "invokeCallback": the reply to the request of that number.
    Resend,     ///< "invokeRecall": asks for the request of that number again.
    Heartbeat,  ///< "invokeHeartbeat": lists its sender's open numbers.
};

inline constexpr std::string_view kProtocolVersion = "2.0";

/// UTF-16 units of message text in one frame.
inline constexpr std::size_t kMessageMaxSize = 0x100000;

/// One chunk of a message, as received.
struct Frame {
    FrameType type;
    std::string seq;
    int count;  ///< At least 1. It is the peer's word, so nothing is sized by it.
    int index;
    std::string body;
};

/// The frames that carry `message`, in order. A cut may fall inside a surrogate pair, whose halves
/// are then written as escapes.
std::vector<std::string> WriteFrames(FrameType type, std::string_view seq, const Json& message);

/// A frame that cannot be read. It names the peer's request when the frame still showed that it
/// was one, and under which number, so that the request can be refused rather than lost.
class FrameError : public Error {
public:
    FrameError(const std::string& problem, std::string requestSeq)
        : Error(problem), requestSeq_(std::move(requestSeq)) {}

    /// Empty unless the frame is, as far as can be told, a request of that number.
    const std::string& RequestSeq() const { return requestSeq_; }

private:
    std::string requestSeq_;
};

/// The frame, if the text is one of a known type with all six keys and a sound chunk number.
/// Throws FrameError, whose text gives the byte where reading stopped if the text is no JSON.
/// The text must be UTF-8 (MendUtf8).
Frame ReadFrame(std::string_view text);

/// The message in the joined bodies of its frames. Half a pair that is left over reads as U+FFFD.
/// Throws FrameError, with the byte where reading stopped.
Json ReadMessage(std::string_view text);

}  // namespace diorama

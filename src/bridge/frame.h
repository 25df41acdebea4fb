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

/// The most bytes that one frame may hold; a longer one is refused before it is parsed. A unit of
/// message text takes at most six bytes in the body ("\u4e2d" for a character that a writer
/// escapes), so a frame that the peer cut soundly stays below 6 MiB and its header.
inline constexpr std::size_t kMaxFrameBytes = std::size_t{8} << 20;

/// A frame's number, as we read it and as the peer wrote it.
struct FrameSeq {
    /// What the number is compared by: the bytes of the text as the peer wrote them, escapes read
    /// (an escaped half of a pair as its three bytes), or a number's text. Bytes that are no
    /// UTF-8 stay as they came, so two numbers that differ only there are two numbers. Log it
    /// through ShownSeq.
    std::string text;
    /// The JSON value that writes it back to the peer byte for byte, so that it knows its own.
    std::string json = "\"\"";
};

/// A number as a log line shows it: with each byte that is no UTF-8 read as U+FFFD.
std::string ShownSeq(std::string_view seq);

/// The JSON text that writes a number's bytes back to the peer as it wrote them: a string whose
/// bytes that are no UTF-8 are written as they are, and whose halves of pairs are escaped.
std::string SeqJson(std::string_view seq);

/// The numbers that a heartbeat's message lists, compared as a frame's number is, or null if it
/// is no list of numbers. A value that is no text counts as its JSON text. Linear in its length.
std::optional<std::vector<std::string>> ReadNumbers(std::string_view text);

/// One chunk of a message, as received.
struct Frame {
    FrameType type;
    FrameSeq seq;
    int count;  ///< At least 1. It is the peer's word, so nothing is sized by it.
    int index;
    std::string body;
    /// The first byte of the frame that is no UTF-8, which reads as U+FFFD; npos if none is.
    std::size_t invalidByte = std::string_view::npos;
};

/// The frames that carry `message`, in order. A cut may fall inside a surrogate pair, whose halves
/// are then written as escapes.
std::vector<std::string> WriteFrames(FrameType type, std::string_view seq, const Json& message);

/// The same, under a number that the peer wrote: `seq` is a FrameSeq's JSON.
std::vector<std::string> WriteFramesUnder(FrameType type, std::string_view seq,
                                          const Json& message);

/// How a text that is no JSON may have come to be so.
enum class FrameDamage {
    None,     ///< It is JSON: any fault is its writer's, and comes again however often it is sent.
    Garbled,  ///< It breaks off inside.
    Cut,      ///< It ends too soon, as a frame cut on its way does.
};

/// A frame that cannot be read, with what it still shows of its type and number, so that a
/// request can be refused or recalled rather than lost.
class FrameError : public Error {
public:
    FrameError(const std::string& problem, std::optional<FrameType> type, FrameSeq seq,
               FrameDamage damage)
        : Error(problem), type_(type), seq_(std::move(seq)), damage_(damage) {}

    /// Null if the frame does not show its type.
    std::optional<FrameType> Type() const { return type_; }
    /// Empty if the frame does not show it.
    const FrameSeq& Seq() const { return seq_; }

    /// Empty unless the frame is, as far as can be told, a request of that number.
    const std::string& RequestSeq() const;

    /// Whether the text is no JSON at all, as a frame cut or damaged on its way is.
    FrameDamage Damage() const { return damage_; }

private:
    std::optional<FrameType> type_;
    FrameSeq seq_;
    FrameDamage damage_;
};

/// The frame, if the text is one of a known type with all six keys, each given once, and a sound
/// chunk number, and within kMaxFrameBytes. Throws FrameError, whose text gives the byte where
/// reading stopped if the text is no JSON. A frame that gives "type" twice is taken for a request
/// when either names one, so that it is refused under its number. The body of a heartbeat keeps
/// the bytes that are no UTF-8, so that its numbers are read as the peer wrote them.
Frame ReadFrame(std::string_view text);

/// The message in the joined bodies of its frames. Half a pair that is left over reads as U+FFFD.
/// Throws FrameError, with the byte where reading stopped.
Json ReadMessage(std::string_view text);

}  // namespace diorama

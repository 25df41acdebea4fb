#include "bridge/frame.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/record.h"
#include "base/text.h"

namespace diorama {
namespace {

constexpr std::array<std::string_view, 4> kTypeNames{"invokeService", "invokeCallback",
                                                     "invokeRecall", "invokeHeartbeat"};
constexpr std::array kKeys{"ver", "type", "seq", "count", "index", "body"};

constexpr unsigned kHighSurrogates = 0xD800;
constexpr unsigned kLowSurrogates = 0xDC00;
constexpr unsigned kSurrogateBits = 0x3FF;
constexpr std::size_t kEscapeLength = 6;

std::string Escaped(std::string_view text) {
    std::string quoted = DumpJson(text);
    quoted.pop_back();
    quoted.erase(0, 1);
    return quoted;
}

/// The chunks of the text, each as the inside of a JSON string.
std::vector<std::string> Cut(std::string_view text) {
    std::vector<std::string> chunks;
    std::string carried;  // The second half of a pair that the last cut split.
    while (!text.empty() || !carried.empty()) {
        const std::size_t room = kMessageMaxSize - (carried.empty() ? 0 : 1);
        const std::string_view whole = text.size() <= room ? text : Utf16Prefix(text, room);
        text.remove_prefix(whole.size());
        chunks.push_back(std::exchange(carried, {}) + Escaped(whole));

        if (!text.empty() && Utf16Length(whole) < room) {
            const unsigned bits = PopCodePoint(text) - 0x10000;
            chunks.back() += fmt::format("\\u{:04X}", kHighSurrogates + (bits >> 10));
            carried = fmt::format("\\u{:04X}", kLowSurrogates + (bits & kSurrogateBits));
        }
    }
    return chunks;
}

/// Whether `text` has at `position` the escape of a surrogate of that range.
bool EscapesSurrogate(std::string_view text, std::size_t position, unsigned range) {
    const std::string_view escape = text.substr(position, kEscapeLength);
    if (escape.size() < kEscapeLength || !escape.starts_with("\\u")) return false;
    unsigned unit = 0;
    std::from_chars(escape.data() + 2, escape.data() + escape.size(), unit, 16);
    return (unit & ~kSurrogateBits) == range;
}

/// Parses JSON that may hold escapes of lone surrogates, which the reader refuses: each is first
/// rewritten by `mend`.
std::optional<Json> ParseMending(std::string_view text, std::string (*mend)(std::string_view)) {
    if (auto json = TryParseJson(text)) return json;

    std::string mended;
    std::size_t copied = 0;
    for (std::size_t at = 0; (at = text.find('\\', at)) != std::string_view::npos;) {
        const bool high = EscapesSurrogate(text, at, kHighSurrogates);
        if (high && EscapesSurrogate(text, at + kEscapeLength, kLowSurrogates)) {
            at += 2 * kEscapeLength;
        } else if (high || EscapesSurrogate(text, at, kLowSurrogates)) {
            mended += text.substr(copied, at - copied);
            mended += mend(text.substr(at, kEscapeLength));
            copied = at += kEscapeLength;
        } else {
            at += 2;
        }
    }
    if (copied == 0) return std::nullopt;
    return TryParseJson(mended += text.substr(copied));
}

/// The library's validator, which also keeps where it stopped. It keeps no tree and, like the
/// reader, needs no stack for nesting.
struct Stop : nlohmann::detail::json_sax_acceptor<Json> {
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        byte = position;
        problem = error.what();
        return false;
    }
    std::size_t byte = 0;
    std::string problem;
};

std::string WhyNoJson(std::string_view what, std::string_view text) {
    Stop stop;
    Json::sax_parse(text.data(), text.data() + text.size(), &stop, Json::input_format_t::json,
                    /*strict=*/true, /*ignore_comments=*/true);
    if (stop.problem.empty()) {
        try {
            ParseJson(text);
        } catch (const JsonError& error) {
            return fmt::format("{} cannot be read: {}", what, error.what());
        }
    }
    std::string_view problem = stop.problem;  // "[json.exception.<id>] <problem>"
    problem.remove_prefix(std::min(problem.size(), problem.find("] ") + 2));
    // It quotes what it last read, which may be most of the frame.
    constexpr std::size_t kLongestProblem = 240;
    problem = Utf16Prefix(problem, kLongestProblem);
    // The reader counts from 1, and stands one past the end when the text ends too soon.
    return fmt::format("{} is no JSON from byte {} of {}: {}", what,
                       std::min(stop.byte, text.size() + 1) - 1, text.size(), problem);
}

/// The number of a request in a frame that is no JSON, if its header still reads as the one that
/// the peer writes. The body is a JSON string, so no quote in it can look like a key.
std::string RequestSeqIn(std::string_view text) {
    if (!Contains(text, R"("type":"invokeService")")) return {};
    constexpr std::string_view key = R"("seq":")";
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + key.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || rest[digits] != '"') return {};
    return std::string(rest.substr(0, digits));
}

std::optional<int> ReadInt(const Json& json) {
    try {
        return FromJson<std::optional<int>>(json);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> WriteFrames(FrameType type, std::string_view seq, const Json& message) {
    const bool versioned = type == FrameType::Send || type == FrameType::Response;
    const std::string version = versioned ? fmt::format("\"{}\"", kProtocolVersion) : "null";
    std::vector<std::string> frames = Cut(DumpJson(message));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        frames[index] = fmt::format(
            R"({{"ver":{},"type":"{}","seq":{},"count":{},"index":{},"body":"{}"}})", version,
            kTypeNames[static_cast<int>(type)], DumpJson(seq), frames.size(), index, frames[index]);
    }
    return frames;
}

Frame ReadFrame(std::string_view text) {
    // Half a pair can only lie inside a string of the message, so it may stay an escape there: the
    // halves meet again when the bodies are joined.
    auto json = ParseMending(text, [](std::string_view half) { return '\\' + std::string(half); });
    if (!json) throw FrameError(WhyNoJson("the frame", text), RequestSeqIn(text));

    const auto type = std::ranges::find(kTypeNames, TextOf(Member(*json, "type")));
    std::string seq = TextOf(Member(*json, "seq"));
    const bool request = type == kTypeNames.begin() && json->contains("seq");
    const auto refuse = [&](std::string_view problem) {
        return FrameError(fmt::format("the frame {}", problem), request ? seq : std::string());
    };
    for (const char* key : kKeys) {
        if (!json->contains(key)) throw refuse(fmt::format("has no \"{}\"", key));
    }
    if (type == kTypeNames.end()) throw refuse("is of no known type");

    const auto count = ReadInt(Member(*json, "count"));
    const auto index = ReadInt(Member(*json, "index"));
    if (!count || !index || *index < 0 || *index >= *count) {
        const std::string problem =
            fmt::format("the frame has no sound chunk number: {} of {}",
                        DumpJson(Member(*json, "index")), DumpJson(Member(*json, "count")));
        // A broken chunk of a message in several does not refuse it: the sound ones may yet come.
        throw FrameError(problem, request && (!count || *count <= 1) ? seq : std::string());
    }
    if (*count > 1 && seq.empty()) throw refuse("is a chunk with no number");

    Json& body = (*json)["body"];
    return Frame{static_cast<FrameType>(type - kTypeNames.begin()), std::move(seq), *count, *index,
                 body.is_string() ? std::move(body.get_ref<std::string&>()) : DumpJson(body)};
}

Json ReadMessage(std::string_view text) {
    auto message = ParseMending(text, [](std::string_view) { return std::string("\\uFFFD"); });
    if (!message) throw FrameError(WhyNoJson("the message", text), "");
    return std::move(*message);
}

}  // namespace diorama

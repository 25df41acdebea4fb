#include "bridge/frame.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/outside_text.h"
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

/// Why the text is no JSON, and how it may have come to be so.
std::string WhyNoJson(std::string_view what, std::string_view text, FrameDamage* damage = nullptr) {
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
    if (damage) *damage = stop.byte > text.size() ? FrameDamage::Cut : FrameDamage::Garbled;
    return fmt::format("{} is no JSON from byte {} of {}: {}", what,
                       std::min(stop.byte, text.size() + 1) - 1, text.size(), problem);
}

/// Reads an escaped half of a pair as U+FFFD, as every text of a message does.
std::string ToReplacement(std::string_view) {
    return "\\uFFFD";
}

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsJsonSpace(text[at])) ++at;
    return at;
}

constexpr std::size_t kNowhere = std::string_view::npos;

/// One past the quote that closes the string that opens at `at`, or kNowhere if the text ends
/// first. A quote closes it unless an odd number of backslashes stands before it.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    for (std::size_t from = at + 1; from < text.size();) {
        const void* quote = std::memchr(text.data() + from, '"', text.size() - from);
        if (!quote) break;
        const std::size_t end = static_cast<const char*>(quote) - text.data();
        std::size_t escapes = end;
        while (escapes > at + 1 && text[escapes - 1] == '\\') --escapes;
        if ((end - escapes) % 2 == 0) return end + 1;
        from = end + 1;
    }
    return kNowhere;
}

/// One past the value that begins at `at`, or kNowhere if the text ends first. Brackets are
/// counted, not matched: the parser judges the rest. A number or literal that the text ends in
/// may have been cut, and so does not count as read.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return kNowhere;
    if (text[at] == '"') return StringEnd(text, at);
    if (text[at] == '{' || text[at] == '[') {
        std::size_t depth = 0;
        for (std::size_t next = at; next < text.size(); ++next) {
            const char c = text[next];
            if (c == '"') {
                next = StringEnd(text, next);
                if (next == kNowhere) return kNowhere;
                --next;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return next + 1;
            }
        }
        return kNowhere;
    }
    const std::size_t end = text.find_first_of(" \t\n\r,}]", at);
    return end == at ? kNowhere : end;
}

/// The text of a string value, with bytes that are no UTF-8 and escaped halves of pairs read as
/// U+FFFD; null if it is no sound string.
std::optional<std::string> StringIn(std::string_view token) {
    // Most are plain ASCII with nothing escaped, as a type's name or a number is.
    const bool plain = token.size() >= 2 && token.front() == '"' && token.back() == '"' &&
                       std::ranges::all_of(token.substr(1, token.size() - 2), [](char c) {
                           return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
                       });
    if (plain) return std::string(token.substr(1, token.size() - 2));
    const std::string mended = MendUtf8(token);
    const auto value = ParseMending(mended, ToReplacement);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

void AppendCodePoint(std::string& out, unsigned point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

/// The UTF-16 unit that the escape at `at` gives, if it is one.
std::optional<unsigned> EscapedUnit(std::string_view text, std::size_t at) {
    if (at + kEscapeLength > text.size() || text.substr(at, 2) != "\\u") return std::nullopt;
    unsigned unit = 0;
    const char* first = text.data() + at + 2;
    const auto [end, fault] = std::from_chars(first, first + 4, unit, 16);
    if (fault != std::errc() || end != first + 4) return std::nullopt;
    return unit;
}

/// The bytes of a string token as its writer meant them: escapes read, and the bytes that are no
/// UTF-8 kept as they came. An escaped half of a pair stays an escape with `keepHalves` (its other
/// half may come in the next chunk), and is otherwise its three bytes, so that it differs from any
/// other half. Null if the token is no string.
std::optional<std::string> RawString(std::string_view token, bool keepHalves) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
    const std::string_view inside = token.substr(1, token.size() - 2);
    std::string bytes;
    bytes.reserve(inside.size());
    for (std::size_t at = 0; at < inside.size();) {
        const char c = inside[at];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            bytes += c;
            ++at;
            continue;
        }
        if (at + 1 >= inside.size()) return std::nullopt;
        constexpr std::string_view kEscaped = "\"\\/bfnrt";
        constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        if (const std::size_t simple = kEscaped.find(inside[at + 1]);
            simple != std::string_view::npos) {
            bytes += kMeant[simple];
            at += 2;
            continue;
        }
        const auto unit = EscapedUnit(inside, at);
        if (!unit) return std::nullopt;
        const bool high = (*unit & ~kSurrogateBits) == kHighSurrogates;
        const auto low = high ? EscapedUnit(inside, at + kEscapeLength) : std::nullopt;
        if (low && (*low & ~kSurrogateBits) == kLowSurrogates) {
            AppendCodePoint(bytes,
                            0x10000 + ((*unit & kSurrogateBits) << 10) + (*low & kSurrogateBits));
            at += 2 * kEscapeLength;
        } else if (keepHalves && (*unit & 0xF800) == kHighSurrogates) {
            bytes += inside.substr(at, kEscapeLength);
            at += kEscapeLength;
        } else {
            AppendCodePoint(bytes, *unit);
            at += kEscapeLength;
        }
    }
    return bytes;
}

/// A number that is no string, as its text: a number's text, or, when its writer broke a byte of
/// it, the token as it came, as nothing else can tell it from another. Null if it is neither.
std::optional<std::string> OtherNumber(std::string_view token) {
    if (const auto value = TryParseJson(token)) return TextOf(*value);
    if (FindInvalidUtf8(token) != kNowhere) return std::string(token);
    return std::nullopt;
}

/// A number as the peer wrote it: a string as it stands, so that the peer knows its own bytes
/// again (unless it holds what no JSON string may), and anything else as its text.
FrameSeq SeqOf(std::string_view token) {
    if (token.starts_with('"')) {
        auto bytes = RawString(token, false);
        if (!bytes) return {};
        const bool writable = std::ranges::none_of(
            token, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        std::string json = writable ? std::string(token) : SeqJson(*bytes);
        return {std::move(*bytes), std::move(json)};
    }
    auto text = OtherNumber(token);
    if (!text) return {};
    std::string json = SeqJson(*text);
    return {std::move(*text), std::move(json)};
}

/// What a frame's text shows of its header, read without parsing the frame whole, as far as the
/// text reads and however it is spaced: its type and number, and the first of the six keys that
/// it gives twice. A key given twice is the first that counts.
struct Header {
    std::optional<FrameType> type;
    FrameSeq seq;
    std::string repeatedKey;
    bool namesRequest = false;  ///< A "type", given once or more, is "invokeService".
    std::string_view body;      ///< The first "body" as it came.
};

Header ScanHeader(std::string_view text) {
    Header header;
    unsigned seen = 0;
    std::size_t at = SkipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return header;
    for (at = SkipSpace(text, at + 1); at < text.size() && text[at] == '"';) {
        const std::size_t keyEnd = StringEnd(text, at);
        if (keyEnd == kNowhere) break;
        const std::string_view keyToken = text.substr(at, keyEnd - at);
        const std::optional<std::string> key =
            Contains(keyToken, "\\") ? StringIn(keyToken)
                                     : std::string(keyToken.substr(1, keyToken.size() - 2));
        at = SkipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') break;
        at = SkipSpace(text, at + 1);
        const std::size_t valueEnd = ValueEnd(text, at);
        if (valueEnd == kNowhere) break;
        const std::string_view value = text.substr(at, valueEnd - at);

        const auto known = key ? std::ranges::find(kKeys, *key) : kKeys.end();
        const unsigned bit = 1u << (known - kKeys.begin());
        if (key == "type" && StringIn(value) == kTypeNames[0]) header.namesRequest = true;
        if (known == kKeys.end()) {
            // Not one of ours: the peer may add what it likes.
        } else if (seen & bit) {
            if (header.repeatedKey.empty()) header.repeatedKey = *key;
        } else {
            seen |= bit;
            if (*key == "type") {
                const auto name = std::ranges::find(kTypeNames, StringIn(value).value_or(""));
                if (name != kTypeNames.end()) {
                    header.type = static_cast<FrameType>(name - kTypeNames.begin());
                }
            } else if (*key == "seq") {
                header.seq = SeqOf(value);
            } else if (*key == "body") {
                header.body = value;
            }
        }

        at = SkipSpace(text, valueEnd);
        if (at >= text.size() || text[at] != ',') break;
        at = SkipSpace(text, at + 1);
    }
    return header;
}

/// A whole number, written as one. A fraction, a text or a truth value is none, and neither is
/// one that no int holds.
std::optional<int> WholeNumber(const Json& json) {
    if (json.is_number_integer() || json.is_number_unsigned()) {
        const auto number = json.get<std::int64_t>();
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > INT_MAX) return std::nullopt;
        if (std::in_range<int>(number)) return static_cast<int>(number);
        return std::nullopt;
    }
    if (json.is_number_float()) {
        const double number = json.get<double>();
        if (std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ShownSeq(std::string_view seq) {
    return MendUtf8(seq);
}

std::string SeqJson(std::string_view seq) {
    std::string json = "\"";
    json.reserve(seq.size() + 2);
    for (std::size_t at = 0; at < seq.size(); ++at) {
        const auto byte = static_cast<unsigned char>(seq[at]);
        const auto next = [&](std::size_t ahead) {
            return at + ahead < seq.size() ? static_cast<unsigned char>(seq[at + ahead]) : 0u;
        };
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
        } else if (byte < 0x20) {
            json += fmt::format("\\u{:04x}", byte);
        } else if (byte == 0xED && (next(1) & 0xE0) == 0xA0 && (next(2) & 0xC0) == 0x80) {
            // Half of a pair, as an escape gave it.
            json += fmt::format("\\u{:04x}", 0xD000 + ((next(1) & 0x3F) << 6) + (next(2) & 0x3F));
            at += 2;
        } else {
            json += static_cast<char>(byte);
        }
    }
    return json += '"';
}

std::optional<std::vector<std::string>> ReadNumbers(std::string_view text) {
    std::vector<std::string> numbers;
    std::size_t at = SkipSpace(text, 0);
    if (at >= text.size() || text[at] != '[') return std::nullopt;
    at = SkipSpace(text, at + 1);
    const bool empty = at < text.size() && text[at] == ']';
    while (!empty) {
        const std::size_t end = ValueEnd(text, at);
        if (end == kNowhere) return std::nullopt;
        const std::string_view token = text.substr(at, end - at);
        auto number = token.front() == '"' ? RawString(token, false) : OtherNumber(token);
        if (!number) return std::nullopt;
        numbers.push_back(std::move(*number));
        at = SkipSpace(text, end);
        if (at >= text.size() || (text[at] != ',' && text[at] != ']')) return std::nullopt;
        if (text[at] == ']') break;
        at = SkipSpace(text, at + 1);
    }
    if (SkipSpace(text, at + 1) != text.size()) return std::nullopt;
    return numbers;
}

const std::string& FrameError::RequestSeq() const {
    static const std::string none;
    return type_ == FrameType::Send ? seq_.text : none;
}

std::vector<std::string> WriteFrames(FrameType type, std::string_view seq, const Json& message) {
    return WriteFramesUnder(type, DumpJson(seq), message);
}

std::vector<std::string> WriteFramesUnder(FrameType type, std::string_view seq,
                                          const Json& message) {
    const bool versioned = type == FrameType::Send || type == FrameType::Response;
    const std::string version = versioned ? fmt::format("\"{}\"", kProtocolVersion) : "null";
    std::vector<std::string> frames = Cut(DumpJson(message));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        frames[index] = fmt::format(
            R"({{"ver":{},"type":"{}","seq":{},"count":{},"index":{},"body":"{}"}})", version,
            kTypeNames[static_cast<int>(type)], seq, frames.size(), index, frames[index]);
    }
    return frames;
}

Frame ReadFrame(std::string_view raw) {
    // The number is read once, from the bytes as they came, so that every answer goes under it.
    Header header = ScanHeader(raw);
    const auto refuse = [&](std::string_view problem) {
        return FrameError(fmt::format("the frame {}", problem), header.type, header.seq,
                          FrameDamage::None);
    };
    if (raw.size() > kMaxFrameBytes) {
        throw refuse(fmt::format("holds {} bytes, more than the {} that one may hold", raw.size(),
                                 kMaxFrameBytes));
    }

    std::string mended;
    const std::size_t invalid = FindInvalidUtf8(raw);
    const std::string_view text = invalid == kNowhere ? raw : (mended = MendUtf8(raw));

    // Half a pair can only lie inside a string of the message, so it may stay an escape there: the
    // halves meet again when the bodies are joined.
    auto json = ParseMending(text, [](std::string_view half) { return '\\' + std::string(half); });
    if (!json) {
        FrameDamage damage = FrameDamage::Garbled;
        std::string problem = WhyNoJson("the frame", text, &damage);
        throw FrameError(problem, header.type, header.seq, damage);
    }
    if (!header.repeatedKey.empty()) {
        // Whichever the peer meant, one that may be a request is answered.
        if (header.namesRequest) header.type = FrameType::Send;
        throw refuse(fmt::format("gives \"{}\" twice", header.repeatedKey));
    }
    for (const char* key : kKeys) {
        if (!json->contains(key)) throw refuse(fmt::format("has no \"{}\"", key));
    }
    if (!header.type) throw refuse("is of no known type");

    const auto count = WholeNumber(Member(*json, "count"));
    const auto index = WholeNumber(Member(*json, "index"));
    if (!count || !index || *index < 0 || *index >= *count) {
        // Sound JSON, so its writer's doing: every copy of it would come so.
        throw refuse(fmt::format("has no sound chunk number: {} of {}",
                                 DumpJson(Member(*json, "index")),
                                 DumpJson(Member(*json, "count"))));
    }
    if (*count > 1 && header.seq.text.empty()) throw refuse("is a chunk with no number");

    Json& body = (*json)["body"];
    Frame frame{*header.type,
                std::move(header.seq),
                *count,
                *index,
                body.is_string() ? std::move(body.get_ref<std::string&>()) : DumpJson(body),
                invalid};
    // The numbers that a heartbeat lists are compared by their bytes as they came.
    if (frame.type == FrameType::Heartbeat && invalid != kNowhere) {
        if (auto bytes = RawString(header.body, true)) frame.body = std::move(*bytes);
    }
    return frame;
}

Json ReadMessage(std::string_view text) {
    auto message = ParseMending(text, ToReplacement);
    if (!message)
        throw FrameError(WhyNoJson("the message", text), std::nullopt, {}, FrameDamage::None);
    return std::move(*message);
}

}  // namespace diorama

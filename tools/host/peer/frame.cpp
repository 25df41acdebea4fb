/*
 * Turns a message into frames and joins frames back into messages. Writing puts the body's JSON
 * text into a string literal and cuts that literal when the text is long; each frame repeats the
 * type, number and count beside its own index. Reading collects the still escaped pieces by type
 * and number, and decodes them once `count` are there.
 */
#include "host/peer/frame.h"

#include <fmt/format.h>

namespace host {
namespace {

std::string_view Unquoted(std::string_view literal) {
    return literal.substr(1, literal.size() - 2);
}

/// Cuts the inside of an all-ASCII string literal, where each character or escape is one unit.
std::vector<std::string_view> CutEscaped(std::string_view escaped) {
    std::vector<std::string_view> pieces;
    while (!escaped.empty()) {
        std::size_t end = 0;
        for (std::size_t units = 0; units < kChunkUnits && end < escaped.size(); ++units) {
            end += escaped[end] != '\\' ? 1 : escaped[end + 1] == 'u' ? 6 : 2;
        }
        pieces.push_back(escaped.substr(0, end));
        escaped.remove_prefix(end);
    }
    return pieces;
}

}  // namespace

std::vector<std::string> WriteFrames(std::string_view type, std::string_view seq,
                                     const Json& body) {
    std::string text = Dump(body);
    // UTF-8 text never has more UTF-16 units than bytes, so the byte count is enough to keep a
    // short text whole. A longer one is escaped to ASCII and counted by unit: 400,000 characters
    // of three bytes each exceed the limit in bytes, yet make one piece.
    const bool fits = text.size() <= kChunkUnits;
    const std::string literal = Json(std::move(text)).dump(-1, ' ', /*ensure_ascii=*/!fits);
    const auto pieces = fits ? std::vector{Unquoted(literal)} : CutEscaped(Unquoted(literal));

    const bool versioned = type == kRequestFrame || type == kReplyFrame;
    std::vector<std::string> frames;
    for (const std::string_view piece : pieces) {
        frames.push_back(fmt::format(
            R"({{"ver":{},"type":"{}","seq":{},"count":{},"index":{},"body":"{}"}})",
            versioned ? R"("2.0")" : "null", type, Dump(seq), pieces.size(), frames.size(), piece));
    }
    return frames;
}

std::optional<Message> FrameReader::Read(std::string_view frame) {
    constexpr std::string_view kOpening = R"(,"body":")";
    constexpr std::string_view kClosing = R"("})";
    // Quotes inside the body are escaped, so the first match ends the header. Without a match the
    // piece stays empty and fails the next check.
    const std::size_t headerSize = frame.find(kOpening);
    std::string_view piece =
        headerSize == frame.npos ? "" : frame.substr(headerSize + kOpening.size());
    if (!piece.ends_with(kClosing)) throw std::runtime_error("it does not end in a text \"body\"");
    piece.remove_suffix(kClosing.size());

    const Json header = Json::parse(fmt::format("{}}}", frame.substr(0, headerSize)));
    Message message{header.at("type"), header.at("seq")};
    const int count = header.at("count");
    const int index = header.at("index");
    if (index < 0 || index >= count) throw std::runtime_error("its index is not below its count");

    std::string literal = "\"";
    if (count == 1) {
        literal += piece;
    } else {
        auto& pieces = partial_[{message.type, message.seq}];
        // A repeated frame overwrites its own piece instead of counting twice, and the map's order
        // sorts pieces that came out of turn.
        pieces[index] = piece;
        if (std::ssize(pieces) < count) return std::nullopt;
        for (const auto& [_, each] : pieces) literal += each;
        partial_.erase({message.type, message.seq});
    }
    literal += '"';
    message.body = Json::parse(Json::parse(literal).get_ref<const std::string&>());
    return message;
}

}  // namespace host

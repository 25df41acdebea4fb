/*
 * Cuts a text into spans of one style each. ParseMarkup walks it from the front and offers short
 * bracketed pieces to OpenTags, which keeps the open colours and sizes on stacks, and bold and
 * italic as flags. An accepted tag sets the style of what follows, and a refused one is copied as
 * plain text.
 */
#include "engine/canvas/text/markup.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"

namespace engine {
namespace {

// Counts both brackets. It bounds the search for '>', so a text full of '<' is not scanned to its
// end again and again.
constexpr std::size_t kLongestTag = 32;

/// A size tag can come from a stranger's nickname, and must not cover the screen.
constexpr float kMaxSizeFactor = 8;

// Relative sizes start from the base, not from an enclosing size tag. With a base of 28, "70%"
// gives 19.6, "-4" gives 24, and "500" is held to 224.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    const bool percent = value.ends_with('%');
    const auto number = ParseNumber<float>(value.substr(0, value.size() - percent));
    if (!number) return std::nullopt;
    const bool relative = value.starts_with('+') || value.starts_with('-');
    const float size = percent ? baseSize * *number / 100 : relative ? baseSize + *number : *number;
    return Clamp(size, baseSize / kMaxSizeFactor, baseSize * kMaxSizeFactor);
}

/// The tags that are open. Each kind nests by itself, so tags may overlap.
class OpenTags {
public:
    explicit OpenTags(const TextStyle& base) : base_(base) {}

    /// Takes in what stands between the brackets, and tells whether it was a tag.
    bool Apply(std::string_view tag) {
        const std::size_t equals = std::min(tag.find('='), tag.size());
        const std::string name = ToLower(tag.substr(0, equals));
        // Without '=' the value is empty; min keeps substr from throwing for a start past the end.
        std::string_view value = tag.substr(std::min(equals + 1, tag.size()));
        if (value.size() > 2 && value.starts_with('"') && value.ends_with('"')) {
            value = value.substr(1, value.size() - 2);
        }
        // Open refuses a value that did not parse, so "<size=big>" shows as written.
        if (name == "color") return Open(colors_, Color::ParseHtml(value));
        if (name == "size") return Open(sizes_, ParseSize(value, base_.size));
        if (name == "/color") return Close(colors_);
        if (name == "/size") return Close(sizes_);
        if (name == "b" || name == "/b") {
            bold_ = name == "b";
        } else if (name == "i" || name == "/i") {
            italic_ = name == "i";
        } else {
            return false;
        }
        return true;
    }

    TextStyle Style() const {
        return {sizes_.empty() ? base_.size : sizes_.back(), bold_ ? kBoldWeight : base_.weight,
                italic_ || base_.italic, colors_.empty() ? base_.color : colors_.back()};
    }

private:
    template <class T>
    static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        // With nothing open, the closing tag is still taken in and not shown.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace

std::vector<TextSpan> ParseMarkup(std::string_view text, const TextStyle& style, bool readTags) {
    std::vector<TextSpan> spans{{.style = style}};
    OpenTags tags(style);
    while (!text.empty()) {
        const std::size_t close = readTags && text.front() == '<'
                                      ? text.substr(0, kLongestTag).find('>')
                                      : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view tag = text.substr(1, close - 1);
            const bool isBreak = EqualsIgnoringCase(tag, "br");
            if (isBreak || tags.Apply(tag)) {
                if (isBreak) spans.back().text += '\n';
                // Adjacent tags share a span, so "<b><i>x" gives just one. A tag at the very end
                // leaves an empty span behind.
                if (!spans.back().text.empty()) spans.emplace_back();
                spans.back().style = tags.Style();
                text.remove_prefix(close + 1);
                continue;
            }
        }
        // Takes one character, even a '<' that opened no tag, so that a tag may start soon after
        // it: "<b<i>x" gives "<b" and then an italic "x".
        AppendUtf8(spans.back().text, PopCodePoint(text));
    }
    return spans;
}

}  // namespace engine

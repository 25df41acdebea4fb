#include "base/text.h"

#include <utf8proc.h>

#include <algorithm>

#include "base/outside_text.h"

namespace base {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr char32_t kFirstPaired = 0x10000;  // From here on a character takes two UTF-16 units.

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t UnitsOf(char32_t codePoint) {
    return codePoint < kFirstPaired ? 1 : 2;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

namespace {

/// Unicode's White_Space property.
bool IsUnicodeBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view TrimUnicodeBlanks(std::string_view text) {
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view before = rest;
        if (!IsUnicodeBlank(PopCodePoint(rest))) {
            text = before;
            break;
        }
        text = rest;
    }
    // From the end: the last character that is not blank ends the text.
    std::size_t end = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const bool blank = IsUnicodeBlank(PopCodePoint(rest));
        if (!blank) end = text.size() - rest.size();
    }
    return text.substr(0, end);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string ToLower(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), Lower);
    return lowered;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::ranges::equal(a, b, {}, Lower, Lower);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

char32_t PopCodePoint(std::string_view& text) {
    utf8proc_int32_t codePoint = static_cast<unsigned char>(text.front());
    utf8proc_ssize_t length = 1;
    if (codePoint >= 0x80) {
        length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                  std::ssize(text), &codePoint);
    }
    text.remove_prefix(std::max<utf8proc_ssize_t>(length, 1));
    return length > 0 ? codePoint : kReplacementCharacter;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))) {
        codePoint = kReplacementCharacter;
    }
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    text.append(bytes, bytes + length);
}

std::size_t FindInvalidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             std::ssize(text) - static_cast<std::ptrdiff_t>(at), &codePoint);
        if (length <= 0) return at;
        at += static_cast<std::size_t>(length);
    }
    return std::string_view::npos;
}

std::string MendUtf8(std::string_view text) {
    std::string mended;
    mended.reserve(text.size());
    for (std::size_t bad; (bad = FindInvalidUtf8(text)) != std::string_view::npos;) {
        mended.append(text.substr(0, bad));
        AppendUtf8(mended, kReplacementCharacter);
        text.remove_prefix(bad + 1);
    }
    return mended.append(text);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t codePoint = PopCodePoint(text);
        if (codePoint < kFirstPaired) {
            units += static_cast<char16_t>(codePoint);
        } else {
            units += static_cast<char16_t>(0xD800 + ((codePoint - kFirstPaired) >> 10));
            units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        if ((codePoint & 0xFC00) == 0xD800 && i + 1 < units.size() &&
            (units[i + 1] & 0xFC00) == 0xDC00) {
            codePoint = kFirstPaired + ((codePoint & 0x3FF) << 10) + (units[++i] & 0x3FF);
        }
        AppendUtf8(text, codePoint);
    }
    return text;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) units += UnitsOf(PopCodePoint(text));
    return units;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t taken = text.size() - rest.size();
        const std::size_t needed = UnitsOf(PopCodePoint(rest));
        if (needed > units) return text.substr(0, taken);
        units -= needed;
    }
    return text;
}

namespace {

/// Calls `element` with each character as a reader sees it, while it returns true.
template <class OnElement>
void WalkTextElements(std::string_view text, OnElement element) {
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = 0;
    const char* start = text.data();
    for (bool first = true; !text.empty(); first = false) {
        const char* at = text.data();
        const auto current = static_cast<utf8proc_int32_t>(PopCodePoint(text));
        if (!first && utf8proc_grapheme_break_stateful(previous, current, &state)) {
            if (!element(std::string_view(start, at))) return;
            start = at;
        }
        previous = current;
    }
    if (start != text.data()) element(std::string_view(start, text.data()));
}

}  // namespace

std::vector<std::string_view> TextElements(std::string_view text) {
    std::vector<std::string_view> elements;
    WalkTextElements(text, [&](std::string_view element) {
        elements.push_back(element);
        return true;
    });
    return elements;
}

std::size_t CountTextElements(std::string_view text, std::size_t atMost) {
    std::size_t count = 0;
    WalkTextElements(text, [&](std::string_view) { return ++count <= atMost; });
    return count;
}

}  // namespace base

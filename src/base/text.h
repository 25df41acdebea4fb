#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/namespaces.h"

// Text is UTF-8, and so are these functions' arguments; a malformed byte reads as U+FFFD. Case and
// white space are those of ASCII.

namespace base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
/// Without the white space of Unicode at either end: that of ASCII, and such as U+00A0 and the
/// ideographic space U+3000. Text that is not UTF-8 is cut at no invalid byte.
std::string_view TrimUnicodeBlanks(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Takes the first character off `text`, which must not be empty.
char32_t PopCodePoint(std::string_view& text);
void AppendUtf8(std::string& text, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);

/// Half of a surrogate pair becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

std::size_t Utf16Length(std::string_view text);

/// The longest start of `text` that has at most `units` UTF-16 units and splits no character.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

/// The characters as a reader sees them: a letter with its accents, or a joined emoji, is one.
std::vector<std::string_view> TextElements(std::string_view text);

}  // namespace base

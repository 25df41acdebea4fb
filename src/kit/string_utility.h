#pragma once

#include <string>
#include <string_view>

namespace diorama::StringUtility {

/// Two upper-case hex digits for each byte.
std::string StringToAscii(std::string_view str);

/// The way back. A last odd digit is ignored; throws Error for a pair that is not hexadecimal.
std::string Ascii2String(std::string_view textAscii);

/// The first `count` characters as a reader sees them, and `replace` if any were cut. A count below
/// 1 cuts nothing, and a blank text gives the empty one.
std::string EmojiSubstringElement(std::string_view str, int count, std::string_view replace);

/// The same, by weight: 1 for a Latin letter, 2 for a CJK character, 4 or more for an emoji. The
/// last character taken may go over `length`.
std::string EmojiSubstringByte(std::string_view str, int length, std::string_view replace);

/// An estimate in canvas units, for when no text has been laid out yet.
float GetStringWidthWithNormalFont(std::string_view str);

/// Counted in UTF-16 units. Throws OutOfRangeError unless they are all there.
std::string SubstringNoGC(std::string_view input, int startIndex, int length);

}  // namespace diorama::StringUtility

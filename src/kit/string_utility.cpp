#include "kit/string_utility.h"

#include <utf8proc.h>

#include "base/error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace diorama::StringUtility {
namespace {

std::string Truncate(std::string_view str, int budget, std::string_view replace,
                     int (*weightOf)(int bytes)) {
    if (IsBlank(str)) return {};
    if (budget < 1) return std::string(str);

    std::string kept;
    for (const std::string_view element : TextElements(str)) {
        if (budget <= 0) return kept.append(replace);
        kept += element;
        budget -= weightOf(static_cast<int>(element.size()));
    }
    return kept;
}

float WidthOf(char16_t unit) {
    if (unit >= 0x4E00 && unit <= 0x9FFF) return 27.56f;
    const utf8proc_category_t category = utf8proc_category(unit);
    const bool isLetter = category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
    if (isLetter || category == UTF8PROC_CATEGORY_ND) return 16.11f;
    const bool isPunctuation = category >= UTF8PROC_CATEGORY_PC && category <= UTF8PROC_CATEGORY_PO;
    return isPunctuation ? 15 : 18;
}

}  // namespace

std::string StringToAscii(std::string_view str) {
    std::string digits;
    for (const unsigned char byte : str) digits += fmt::format("{:02X}", byte);
    return digits;
}

std::string Ascii2String(std::string_view textAscii) {
    std::string text;
    for (; textAscii.size() >= 2; textAscii.remove_prefix(2)) {
        const auto byte = ParseNumber<unsigned char>(textAscii.substr(0, 2), 16);
        if (!byte) throw Error("\"{}\" is not hexadecimal", textAscii.substr(0, 2));
        text += static_cast<char>(*byte);
    }
    return text;
}

std::string EmojiSubstringElement(std::string_view str, int count, std::string_view replace) {
    return Truncate(str, count, replace, [](int) { return 1; });
}

std::string EmojiSubstringByte(std::string_view str, int length, std::string_view replace) {
    return Truncate(str, length, replace, [](int bytes) { return bytes == 3 ? 2 : bytes; });
}

float GetStringWidthWithNormalFont(std::string_view str) {
    float width = 0;
    for (const char16_t unit : ToUtf16(str)) width += WidthOf(unit);
    return width;
}

std::string SubstringNoGC(std::string_view input, int startIndex, int length) {
    const std::u16string units = ToUtf16(input);
    if (startIndex < 0 || length < 0 || length > std::ssize(units) - startIndex) {
        throw OutOfRangeError("no {} units from {} in a text of {}", length, startIndex,
                              units.size());
    }
    return FromUtf16(std::u16string_view(units).substr(startIndex, length));
}

}  // namespace diorama::StringUtility

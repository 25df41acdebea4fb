/*
 * Converts colours from and to text and packed integers, and wraps text in colour tags. Parsing
 * falls back to a fixed colour instead of failing, and the tag builders all end in SetColor, which
 * inserts the text unescaped.
 */
#include "kit/color_extension.h"

#include <fmt/format.h>

#include <array>

#include "base/numbers.h"

namespace diorama {

Color ColorExtension::HtmlStringToColor(std::string_view htmlString) {
    return Color::ParseHtml(htmlString).value_or(Color::Black());
}

Color ColorExtension::HtmlStringToColor(std::string_view htmlString, float alpha) {
    return HtmlStringToColor(htmlString).WithAlpha(alpha);
}

Color ColorExtension::HexToColor(std::string_view hex) {
    if (hex.size() < 6) return Color::Clear();
    // Seven characters are cut to six: "FF0000F" is parsed as "#FF0000".
    const std::string html = fmt::format("#{}", hex.size() == 8 ? hex : hex.substr(0, 6));
    return Color::ParseHtml(html).value_or(Color::Clear());
}

int ColorExtension::Color2Int(const Color& color) {
    // A channel of 0.5 gives 127 here, while ToHexColor rounds 127.5 to 128, written "80". A green
    // of 2 gives 0x1FE, whose top bit lands in red.
    return TruncateToInt(color.r * 255) << 16 | TruncateToInt(color.g * 255) << 8 |
           TruncateToInt(color.b * 255);
}

std::string ColorUtility::SetColor(std::string_view log, std::string_view hexColor) {
    return fmt::format("<color=#{}>{}</color>", hexColor, log);
}

std::string ColorUtility::ToColorStr(std::string_view log, ColorType type) {
    // Indexed by ColorType, so the order must match the enum.
    constexpr std::array kHex = {"FF0000", "FFE900", "00EAFF", "07FF00", "9800FF", "FF00D2"};
    const auto index = static_cast<std::size_t>(type);
    return SetColor(log, index < kHex.size() ? kHex[index] : "FFFFFF");
}

std::string ColorUtility::ToColorStr(std::string_view log, const Color& color) {
    return SetColor(log, ToHexColor(color));
}

std::string ColorUtility::ToHexColor(const Color& color) {
    const auto scaled = [](float channel) {
        return static_cast<unsigned>(RoundHalfToEven(channel * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", scaled(color.r), scaled(color.g), scaled(color.b));
}

}  // namespace diorama

#pragma once

#include <string>
#include <string_view>

#include "base/color.h"

namespace diorama {

namespace ColorExtension {

/// See Color::ParseHtml. Opaque black for a text that is no colour.
Color HtmlStringToColor(std::string_view htmlString);
Color HtmlStringToColor(std::string_view htmlString, float alpha);

/// "RRGGBB" or "RRGGBBAA", with no "#"; of any other length above six, the first six digits.
/// Transparent black for a text that is no colour. Color::ToHexRgb is the way back.
Color HexToColor(std::string_view hex);

/// 0xRRGGBB, each channel truncated and none clamped.
int Color2Int(const Color& color);

}  // namespace ColorExtension

enum class ColorType { Red, Yellow, Blue, Green, Purple, Pink };

/// Colour tags for rich text.
namespace ColorUtility {

std::string SetColor(std::string_view log, std::string_view hexColor);
std::string ToColorStr(std::string_view log, ColorType type);
std::string ToColorStr(std::string_view log, const Color& color);

/// "RRGGBB", but not clamped: a channel above 1 takes more digits.
std::string ToHexColor(const Color& color);

}  // namespace ColorUtility
}  // namespace diorama

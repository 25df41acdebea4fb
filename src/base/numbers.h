#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

#include "base/text.h"

// Numbers without locale and without undefined behaviour. To print one, use fmt, which writes a
// float in its shortest form.

namespace base {

/// The number that the whole text spells, or nothing. White space around it and a leading "+" are
/// allowed; "7x", "nan" and numbers that do not fit are not. `radix` is for integers.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int radix = 10) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    Number number{};
    std::from_chars_result result;
    if constexpr (std::integral<Number>) {
        result = std::from_chars(text.data(), end, number, radix);
    } else {
        result = std::from_chars(text.data(), end, number);
        if (!std::isfinite(number)) return std::nullopt;
    }
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

/// Toward zero. Here and below, NaN gives 0 and a number out of range the nearest integer there is.
template <std::integral Integer = int>
Integer TruncateToInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

template <std::integral Integer = int>
Integer RoundHalfToEven(double value) {
    return TruncateToInt<Integer>(std::nearbyint(value));
}

template <std::integral Integer = int>
Integer FloorToInt(double value) {
    return TruncateToInt<Integer>(std::floor(value));
}

template <std::integral Integer = int>
Integer CeilToInt(double value) {
    return TruncateToInt<Integer>(std::ceil(value));
}

/// The remainder from 0 to `divisor` - 1, also of a negative number. `divisor` must be positive.
template <std::integral Integer>
constexpr Integer FloorMod(Integer value, Integer divisor) {
    const Integer remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

/// The quotient rounded down, also of a negative number. `divisor` must be positive.
template <std::integral Integer>
constexpr Integer FloorDiv(Integer value, Integer divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace base

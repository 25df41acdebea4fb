#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace diorama {

/// The counters of the WhatsUp action, as "x" and a count: how the text reads and is written.
struct WhatsUpCount {
    static constexpr std::string_view kPrefix = "x";
    /// The largest count shown.
    static constexpr int kMax = 999;

    /// The count that a counter text holds: the piece after the first "x", or 1 for a text
    /// without one. Nothing, with an error in the log, when that piece is no integer.
    static std::optional<int> Read(std::string_view text);
    /// "x" and the count, as it is stored.
    static std::string Format(int count);
    /// "x" and the count held at 999, as it is shown.
    static std::string Shown(int count) { return Format(std::min(count, kMax)); }
};

}  // namespace diorama

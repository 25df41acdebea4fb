#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"

namespace diorama {

/// Where a gif counter plays.
enum class SpaceType { ZorSpace = 0, PrivateChat = 1, GroupChat = 2 };
BOOST_DESCRIBE_ENUM(SpaceType, ZorSpace, PrivateChat, GroupChat)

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

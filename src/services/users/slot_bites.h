#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace diorama {

/// A set of the avatar's 128 slots: body parts, face parts and clothing positions.
struct SlotBites {
    std::uint64_t s1 = 0;
    std::uint64_t s2 = 0;

    static const SlotBites Zero;
    static const SlotBites Full;

    /// Hexadecimal digits: the first 16 characters are `s1` and the rest `s2`, so this is not one
    /// long number. A bad head gives an empty `s1`, and a bad tail the empty set.
    static SlotBites FromString(std::string_view text);
    static constexpr SlotBites FromLong(std::int64_t bits) {
        return {static_cast<std::uint64_t>(bits), 0};
    }

    constexpr SlotBites operator|(SlotBites other) const { return {s1 | other.s1, s2 | other.s2}; }
    constexpr SlotBites operator&(SlotBites other) const { return {s1 & other.s1, s2 & other.s2}; }
    constexpr SlotBites operator^(SlotBites other) const { return {s1 ^ other.s1, s2 ^ other.s2}; }
    constexpr SlotBites& operator|=(SlotBites other) { return *this = *this | other; }
    constexpr bool operator==(const SlotBites&) const = default;

    constexpr bool IsZero() const { return s1 == 0 && s2 == 0; }
    constexpr bool NotZero() const { return !IsZero(); }

    /// Whether the two share a slot.
    constexpr bool Conflict(SlotBites other) const { return (*this & other).NotZero(); }
    constexpr bool Compatible(SlotBites other) const { return !Conflict(other); }
};

inline constexpr SlotBites SlotBites::Zero{};
inline constexpr SlotBites SlotBites::Full{UINT64_MAX, UINT64_MAX};

}  // namespace diorama

template <>
struct std::hash<diorama::SlotBites> {
    std::size_t operator()(diorama::SlotBites slots) const noexcept {
        return slots.s1 ^ (slots.s2 * 0x9E3779B97F4A7C15);
    }
};

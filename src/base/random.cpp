/*
 * Every draw advances one 64-bit state through Next, so a result depends on the seed and on how
 * many draws came before it.
 */
#include "base/random.h"

#include <fmt/format.h>

#include "base/global.h"

namespace base {

Random& Random::Shared() {
    return Global<Random>::Get();
}

// SplitMix64.
std::uint64_t Random::Next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float Random::Value() {
    // The top 24 bits fit a float exactly, and dividing by the largest 24-bit number makes 1
    // reachable.
    return static_cast<float>(Next() >> 40) / 0xFFFFFF;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the difference can exceed an int: -2000000000 to 2000000000 gives
    // 4000000000.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

std::string Random::Guid() {
    const std::uint64_t high = Next();
    const std::uint64_t low = Next();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF,
                       high & 0xFFF, 0x8000 | low >> 50, low & 0xFFFFFFFFFFFF);
}

}  // namespace base

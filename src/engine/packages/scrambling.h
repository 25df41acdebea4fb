#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// The key that the packer and the app use unless their settings give another.
inline constexpr std::uint8_t kDefaultBundleKey = 0x5A;

/// Combines each byte with `key` by exclusive-or, which also undoes it. That keeps casual eyes off
/// the art; it is no secret.
void Scramble(std::span<char> bytes, std::uint8_t key);

}  // namespace engine

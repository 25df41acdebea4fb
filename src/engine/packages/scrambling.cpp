/*
 * Applies a one-byte key to a buffer in place, eight bytes at a time and then singly for the rest.
 */
#include "engine/packages/scrambling.h"

#include <cstring>

namespace engine {

void Scramble(std::span<char> bytes, std::uint8_t key) {
    // Repeats the key in all eight bytes: 0x5A becomes 0x5A5A5A5A5A5A5A5A.
    const std::uint64_t wideKey = key * 0x0101010101010101U;
    for (; bytes.size() >= sizeof wideKey; bytes = bytes.subspan(sizeof wideKey)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), sizeof word);
        word ^= wideKey;
        std::memcpy(bytes.data(), &word, sizeof word);
    }
    for (char& byte : bytes) byte = static_cast<char>(byte ^ key);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

/// FNV-1a, over the bytes of plain values: tells apart states that something was drawn from.
class Fingerprint {
public:
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_standard_layout_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t index = 0; index < sizeof(T); ++index) {
            hash_ = (hash_ ^ bytes[index]) * 0x100000001b3;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325;
};

}  // namespace engine

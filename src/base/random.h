#pragma once

#include <cstdint>
#include <string>

#include "base/namespaces.h"

namespace base {

/// A small seedable generator whose sequence is the same on every platform. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    /// The one that the app draws from. It is seeded when the library starts.
    static Random& Shared();

    std::uint64_t Next();

    /// From 0 to 1, both included.
    float Value();

    /// Both bounds are included.
    float Range(float min, float max);

    /// `max` is excluded; `min` if there is nothing between them.
    int Range(int min, int max);

    /// A version 4 GUID: 32 lower-case digits in five groups.
    std::string Guid();

private:
    std::uint64_t state_;
};

}  // namespace base

#pragma once

#include <limits>

#include "base/error.h"
#include "base/random.h"

namespace diorama {

/// Draws from a sequence of its own, the same for the same seed. Upper bounds are excluded.
class Rand {
public:
    explicit Rand(int seed) : random_(seed) {}

    bool Bool(float chance) { return Float() < chance; }

    float Float() { return static_cast<float>(Int(kFloatSteps)) / kFloatSteps; }
    float Float(float minValue, float maxValue) {
        return (maxValue - minValue) * Float() + minValue;
    }

    int Int(int maxValue = std::numeric_limits<int>::max()) { return Int(0, maxValue); }
    int Int(int minValue, int maxValue) { return random_.Range(minValue, maxValue); }

    /// Throws OutOfRangeError if there is none.
    template <class Items>
    auto Element(const Items& elements) {
        return At(elements, Int(static_cast<int>(std::size(elements))));
    }

private:
    static constexpr int kFloatSteps = 1 << std::numeric_limits<float>::digits;

    Random random_;
};

}  // namespace diorama

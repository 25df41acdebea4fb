#pragma once

#include <vector>

#include "base/record.h"

namespace engine {

/// A smooth function through keys, constant before the first and after the last. In JSON it is a
/// list of [time, value] or [time, value, slope in, slope out], or a number for a constant; keys
/// with no slopes are joined by straight lines.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    static Curve Linear(float time0, float value0, float time1, float value1);
    static Curve EaseInOut(float time0, float value0, float time1, float value1);

    /// 0 if there are no keys.
    float Evaluate(float time) const;

    /// The time of the last key.
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }

    std::vector<Key> keys;  ///< In order of time.
};

/// The cubic from `from` to `to` as `t` goes from 0 to 1, with the given slopes at its ends.
template <class T>
T Hermite(const T& from, const T& outSlope, const T& to, const T& inSlope, float t) {
    const float rest = 1 - t;
    return (from * (1 + 2 * t) + outSlope * t) * (rest * rest) +
           (to * (3 - 2 * t) - inSlope * rest) * (t * t);
}

}  // namespace engine

template <>
struct base::Codec<engine::Curve> {
    static void Read(const Json& json, engine::Curve& curve, ReadContext&);
    static Json Write(const engine::Curve& curve, JsonMode);
};

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/curve.h"

namespace engine {

/// The keys of one property of one node.
struct AnimationChannel {
    enum class Property { Position, Rotation, Scale, BlendShape };
    enum class Interpolation { Step, Linear, Cubic };

    /// The value at `time`; the first and last keys hold beyond their ends. There must be a key.
    Vector4 Sample(float time) const {
        std::uint32_t next = 0;
        return Sample(time, next);
    }

    /// The same, for a player whose time moves on a little each call: `next` is the index of the
    /// first key after the last time asked for, which it starts from and then updates. Any value
    /// is valid; a wrong one costs a search.
    Vector4 Sample(float time, std::uint32_t& next) const;

    /// "a/b" from the root that the clip is played on. If there is no such path, the node is the
    /// first of the last name; so one clip fits every rig with those bone names.
    std::string path;
    Property property = Property::Position;
    std::string blendShape;  ///< Its name, for that property.
    Interpolation interpolation = Interpolation::Linear;

    std::vector<float> times;  ///< Seconds, rising.

    /// Local position or scale in xyz, rotation in xyzw, or a weight from 0 to 100 in x. One for
    /// each time; for Cubic three: the slope in, the value, the slope out.
    std::vector<Vector4> values;
};

/// Recorded motion of a tree of nodes. It does not change once it is made.
class AnimationClip final : public EngineObject {
public:
    /// Throws Error if a channel has no keys, times out of order, or the wrong number of values.
    AnimationClip(std::string name, std::vector<AnimationChannel> channels, bool looping = false);

    const std::vector<AnimationChannel>& Channels() const { return channels_; }

    /// The time of the last key.
    float Length() const { return length_; }

    /// Whether a player starts it again at its end, rather than holding the last pose.
    bool IsLooping() const { return looping_; }

private:
    std::vector<AnimationChannel> channels_;
    float length_ = 0;
    bool looping_;
};

// Inline, since a pose samples every channel of every playing clip in each frame.
namespace detail {

/// The first of `times` that lies after `time`, as std::upper_bound finds it, trying `hint` and the
/// key after it before searching: a clip that plays moves on by less than a key a frame.
inline std::size_t NextKey(std::span<const float> times, float time, std::size_t hint) {
    const std::size_t count = times.size();
    const auto fits = [&](std::size_t next) {
        return (next == count || time < times[next]) && (next == 0 || !(time < times[next - 1]));
    };
    if (hint <= count && fits(hint)) return hint;
    if (hint < count && fits(hint + 1)) return hint + 1;
    return std::upper_bound(times.begin(), times.end(), time) - times.begin();
}

}  // namespace detail

[[gnu::always_inline]] inline Vector4 AnimationChannel::Sample(float time,
                                                               std::uint32_t& hint) const {
    const bool cubic = interpolation == Interpolation::Cubic;
    const auto value = [&](std::size_t key) { return values[cubic ? 3 * key + 1 : key]; };

    const std::size_t next = detail::NextKey(times, time, hint);
    hint = static_cast<std::uint32_t>(next);
    if (next == 0) return value(0);
    if (next == times.size() || interpolation == Interpolation::Step) return value(next - 1);

    const float span = times[next] - times[next - 1];
    const float t = (time - times[next - 1]) / span;
    const Vector4 from = value(next - 1);
    Vector4 to = value(next);
    if (cubic) return Hermite(from, values[3 * next - 1] * span, to, values[3 * next] * span, t);

    // Keys lie close, so a straight line between rotations will do; the user normalises it.
    if (property == Property::Rotation && glm::dot(from, to) < 0) to = -to;
    return LerpUnclamped(from, to, t);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/scene/engine_object.h"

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

}  // namespace engine

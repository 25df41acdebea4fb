#pragma once

#include "engine/timeline/animated.h"
#include "engine/timeline/pose.h"

namespace engine {

/// Plays clips on the tree of its node, in layers: each lies over those of lower index. What no
/// layer animates keeps its own value, and a LateUpdate may overwrite what they do.
class AnimationMixer : public Animated {
public:
    static constexpr float kDefaultFadeSeconds = 0.25f;

    AnimationMixer() : Animated(Stage::Blend) {}

    /// Made on demand, with those below it. Layer 0 starts at weight 1 and the others at 0. Throws
    /// OutOfRangeError outside 0 to 63.
    const Ref<AnimationLayer>& Layer(int index);
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    /// Stops every layer.
    void Stop();

    /// Poses the tree now, without moving time on.
    void Evaluate();

    /// Call this after nodes that the playing clips name have been added or replaced.
    void Rebind();

    /// Of all its states and fades.
    float speed = 1;
    FIELDS(speed)

protected:
    void Animate(float seconds) override;

private:
    std::vector<Ref<AnimationLayer>> layers_;
    Pose pose_;
};

}  // namespace engine

#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A component that moves on in Phase::Animation while it is active and enabled.
class Animated : public Component {
protected:
    /// All that drive come before all that blend, so a pose shows what was asked for this frame.
    enum class Stage { Drive, Blend };

    explicit Animated(Stage stage) : stage_(stage) {}

private:
    friend class AnimationClock;

    /// `seconds` of scaled time have passed.
    virtual void Animate(float seconds) = 0;
    virtual void Activated() {}
    virtual void Deactivated() {}

    void OnEnable() final;
    void OnDisable() final;

    Stage stage_;
};

}  // namespace engine

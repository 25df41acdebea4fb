#pragma once

#include "base/delegate.h"
#include "base/math.h"
#include "base/record.h"
#include "engine/scene/behaviour.h"

// The gestures of the DIY gift editor's touch area: two fingers move the picture on the prop, one
// finger spins the prop. Both sit on the editor panel's "TouchContainer".

namespace diorama {

/// Turns the motion of exactly two touches into steps of zoom, turn and shift, each frame in which
/// neither touch has just begun. It does not look at where the touches are.
class PersonalZoneDiyEditTwoFingerGesture final : public engine::Behaviour {
public:
    /// (deltaScale: the change of the fingers' distance over the screen's diagonal, times 10;
    /// deltaAngle: degrees, never wrapped; deltaPan: pixels the fingers' centre moved).
    using Changed = Delegate<void(float, float, Vector2)>;

    /// One receiver at a time: assigning replaces the last.
    Changed GestureChanged;

    /// Degrees between +x and `span`, negative below the horizontal; 0 for a span under 1e-15.
    static float AngleOf(const Vector2& span);

private:
    void Wake() override;
    void Update() override;

    Vector2 previousFirst_{0};
    Vector2 previousSecond_{0};
    Vector2 previousCentre_{0};
    float previousDistance_ = 0;
    float previousAngle_ = 0;
    float screenDistance_ = 1;  ///< The screen's diagonal, in pixels.
};

/// Spins `PanTarget` about its own downward axis while one finger that went down inside the touch
/// area drags: `rotSpeed` x frame seconds x the pixels it moved sideways, in degrees.
class PersonalZoneDiyEditPanGesture final : public engine::Behaviour {
public:
    Ref<engine::Node> PanTarget;
    float rotSpeed = 10;  ///< Degrees per pixel and second.

    FIELDS(rotSpeed)

    bool Dragging() const { return dragging_; }

private:
    void Update() override;

    bool dragging_ = false;
    Vector2 startPosition_{0};
};

}  // namespace diorama

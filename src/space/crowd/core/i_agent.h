#pragma once

#include <functional>
#include <span>

#include "base/math.h"

namespace diorama::crowd {

struct RObstacle;

/// What the owner of a walking character sees of its agent. Points and velocities lie on the
/// ground plane: a world point (x, y, z) is (x, z) here. Times are seconds, speeds units a second.
///
/// The setters take effect at the start of the next step; the getters of results read what the
/// last finished step published.
class IAgent {
public:
    virtual ~IAgent() = default;

    virtual Vector2 Position() const = 0;
    virtual void SetPosition(const Vector2& position) = 0;

    /// Where the agent should head for, and how fast, by the last published step.
    virtual Vector2 CalculatedTargetPoint() const = 0;
    virtual float CalculatedSpeed() const = 0;

    /// A locked agent stays put and the others walk around it.
    virtual bool Locked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual float Radius() const = 0;
    virtual void SetRadius(float radius) = 0;
    /// Seconds of look-ahead against agents and against obstacle edges.
    virtual float AgentTimeHorizon() const = 0;
    virtual void SetAgentTimeHorizon(float seconds) = 0;
    virtual float ObstacleTimeHorizon() const = 0;
    virtual void SetObstacleTimeHorizon(float seconds) = 0;
    /// How many of the nearest agents are avoided; 0 avoids none.
    virtual int MaxNeighbours() const = 0;
    virtual void SetMaxNeighbours(int count) = 0;
    /// How many neighbours the last finished step kept.
    virtual int NeighbourCount() const = 0;
    virtual bool DebugDraw() const = 0;
    virtual void SetDebugDraw(bool on) = 0;
    /// Obstacle vertices near the agent. No step fills it: it is always empty.
    virtual std::span<const RObstacle* const> NeighbourObstacles() const = 0;
    /// The share of the avoiding that falls to the others, in [0, 1]: 0.5 shares equally.
    virtual float Priority() const = 0;
    virtual void SetPriority(float priority) = 0;
    /// Run on the calling thread at the start of each step, before anything is copied.
    virtual void SetPreCalculationCallback(std::function<void()> callback) = 0;

    /// Heads for `targetPoint` at `desiredSpeed`, clamped to [0, maxSpeed]; a negative `maxSpeed`
    /// is 0.
    virtual void SetTarget(const Vector2& targetPoint, float desiredSpeed, float maxSpeed) = 0;
    /// A surface the agent touches: the next step drops the part of its velocity into it.
    virtual void SetCollisionNormal(const Vector2& normal) = 0;
    /// Publishes this velocity at once; the next step leaves the agent's result alone.
    virtual void ForceSetVelocity(const Vector2& velocity) = 0;
};

}  // namespace diorama::crowd

#pragma once

#include "engine/scene/behaviour.h"
#include "space/crowd/core/agent.h"

namespace diorama {

class AvoidanceSimulator;

/// Avoidance for one walking character: its agent in the active `AvoidanceSimulator`. The owner
/// sets a target or a velocity, and each frame moves the character by `CalculateMovementDelta`.
/// Without an active simulator it disables itself.
class AvoidanceController final : public engine::Behaviour {
public:
    /// Heads for `position` at `speed`, at most `maxSpeed`, in units a second. A speed below 0.001
    /// locks the agent when `lockWhenNotMoving` is set.
    void SetTarget(const Vector3& position, float speed, float maxSpeed);
    /// Walks at `velocity`, per second on the ground plane.
    void Move(const Vector3& velocity);

    /// The step from `position` toward where the simulator sends the character, at most its speed
    /// for `deltaTime` seconds, with height 0.
    Vector3 CalculateMovementDelta(const Vector3& position, float deltaTime) const;
    Vector3 CalculateMovementDelta(float deltaTime) const;

    /// This frame's step a second; setting it forces the agent's velocity.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);

    void SetCollisionNormal(const Vector3& normal);

    /// Null until the controller is first enabled.
    const Ref<crowd::Agent>& Agent() const { return rvoAgent_; }

    static Vector2 To2D(const Vector3& p) { return {p.x, p.z}; }
    static Vector3 To3D(const Vector2& p, float elevationCoordinate) {
        return {p.x, elevationCoordinate, p.y};
    }

    float radius = 0.5f;  ///< Scaled by the node's local x scale; at least 0.001.
    bool locked = false;
    bool lockWhenNotMoving = true;
    float agentTimeHorizon = 2;     ///< Seconds.
    float obstacleTimeHorizon = 2;  ///< Seconds.
    int maxNeighbours = 4;
    float priority = 0.5f;  ///< In [0, 1]: how much of the avoiding the others do.
    bool debug = false;

    FIELDS(radius, locked, lockWhenNotMoving, agentTimeHorizon, obstacleTimeHorizon, maxNeighbours,
           priority, debug)

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateAgentProperties();

    Ref<crowd::Agent> rvoAgent_;
};

}  // namespace diorama

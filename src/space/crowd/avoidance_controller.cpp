/*
 * Passes a node's settings and goals to its agent in the crowd simulator and turns the agent's
 * published answer back into a step for the node. The agent exists only once OnEnable has found an
 * active simulator; until then the setters leave it out and the movement deltas are zero. Position
 * and settings flow the other way, through a callback that the agent runs in its PreCalculation.
 * Disabling takes the agent out of the simulator but keeps the object, so enabling again adds the
 * same one.
 */
#include "space/crowd/avoidance_controller.h"

#include "base/record.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "space/crowd/avoidance_simulator.h"

namespace diorama {

void AvoidanceController::SetTarget(const Vector3& position, float speed, float maxSpeed) {
    if (rvoAgent_) rvoAgent_->SetTarget(To2D(position), speed, maxSpeed);
    // Works both ways: a later call with a speed of 0.001 or more unlocks again, overwriting
    // whatever `locked` held.
    if (lockWhenNotMoving) locked = speed < 0.001f;
}

void AvoidanceController::Move(const Vector3& velocity) {
    const float speed = glm::length(To2D(velocity));
    // The target lies one second of walking ahead, so it must be renewed to keep walking. A
    // velocity of (3, 5, 4) gives speed 5 and a target 5 units away; its height is ignored.
    SetTarget(GetNode()->Position() + Vector3(velocity.x, 0, velocity.z), speed, speed);
}

Vector3 AvoidanceController::CalculateMovementDelta(const Vector3& position,
                                                    float deltaTime) const {
    if (!rvoAgent_) return {};
    const Vector2 toward = rvoAgent_->CalculatedTargetPoint() - To2D(position);
    const float length = glm::length(toward);
    if (length <= 1e-5f) return {};
    // Capped by the distance left, so the step never overshoots: with 0.05 units to go, speed 2
    // and 0.1 seconds, it is 0.05 and not 0.2.
    const float step = std::min(length, rvoAgent_->CalculatedSpeed() * deltaTime);
    return To3D(toward * (step / length), 0);
}

Vector3 AvoidanceController::CalculateMovementDelta(float deltaTime) const {
    return CalculateMovementDelta(GetNode()->Position(), deltaTime);
}

Vector3 AvoidanceController::Velocity() const {
    const float frame = engine::Time::Delta();
    // A zero or tiny frame time would blow up the division, so 0.02 seconds then serves for both
    // the step and the divisor.
    const float dt = frame > 0.0001f ? frame : 0.02f;
    return CalculateMovementDelta(dt) / dt;
}

void AvoidanceController::SetVelocity(const Vector3& velocity) {
    if (rvoAgent_) rvoAgent_->ForceSetVelocity(To2D(velocity));
}

void AvoidanceController::SetCollisionNormal(const Vector3& normal) {
    if (rvoAgent_) rvoAgent_->SetCollisionNormal(To2D(normal));
}

void AvoidanceController::OnEnable() {
    const auto active = AvoidanceSimulator::Active();
    if (!active) {
        SetEnabled(false);
        return;
    }
    crowd::Simulator& simulator = active->GetSimulator();
    if (rvoAgent_) {
        simulator.AddAgent(rvoAgent_);
        return;
    }
    rvoAgent_ = simulator.AddAgent(Vector2(0, 0));
    // The agent leaves the simulator when this is disabled, before this goes.
    rvoAgent_->SetPreCalculationCallback([this] { UpdateAgentProperties(); });
    UpdateAgentProperties();
}

void AvoidanceController::OnDisable() {
    if (!rvoAgent_) return;
    if (crowd::Simulator* simulator = rvoAgent_->GetSimulator()) simulator->RemoveAgent(rvoAgent_);
}

void AvoidanceController::UpdateAgentProperties() {
    const engine::Node& node = OwnNode();
    // The floor keeps the radius positive even for a zero or negative scale.
    rvoAgent_->radius = std::max(0.001f, radius * node.LocalScale().x);
    rvoAgent_->agentTimeHorizon = agentTimeHorizon;
    rvoAgent_->obstacleTimeHorizon = obstacleTimeHorizon;
    rvoAgent_->locked = locked;
    rvoAgent_->maxNeighbours = maxNeighbours;
    rvoAgent_->debugDraw = debug;
    rvoAgent_->priority = priority;
    rvoAgent_->position = To2D(node.Position());
}

REGISTER_TYPE(AvoidanceController);

}  // namespace diorama

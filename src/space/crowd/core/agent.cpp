/*
 * Picks a velocity for one agent by treating each neighbour and obstacle edge as a region of
 * velocities to stay out of, then descending to a point of low cost. A step relies on its order:
 * PreCalculation lets the owner refresh the public fields, BufferSwitch copies them,
 * CalculateNeighbours and CalculateVelocity work on the copies, and PostCalculation publishes the
 * result. Since other agents' workers read those copies, CalculateVelocity changes no agent field
 * but its own step results.
 */
#include "space/crowd/core/agent.h"

#include <cmath>
#include <limits>

#include "space/crowd/core/r_obstacle.h"
#include "space/crowd/core/simulator.h"

namespace diorama::crowd {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The unit vector, and the zero vector for anything of length 1e-5 or less.
Vector2 Normalize(const Vector2& v, float& magnitude) {
    magnitude = glm::length(v);
    return magnitude > 1e-5f ? v / magnitude : Vector2{};
}

Vector2 Normalize(const Vector2& v) {
    float magnitude = 0;
    return Normalize(v, magnitude);
}

// A quarter turn counter-clockwise: (1, 0) gives (0, 1). Applied to a shape's boundary direction,
// it points out of the shape.
Vector2 Perp(const Vector2& d) {
    return {-d.y, d.x};
}

float Square(float x) {
    return x * x;
}

Vector2 Ground(const Vector3& p) {
    return {p.x, p.z};
}

// The point of the segment nearest to `point`; its start when the segment has no length.
Vector2 ClosestPointOnSegment(const Vector2& start, const Vector2& end, const Vector2& point) {
    const Vector2 e = end - start;
    const float lengthSq = glm::dot(e, e);
    if (lengthSq <= 1e-10f) return start;
    return start + e * Clamp01(glm::dot(point - start, e) / lengthSq);
}

// A colliding shape: the half-plane of the velocities that remove 0.3 of the overlap `depth`
// (negative) along `normal` within one step.
void MakeColliding(Agent::VO& vo, const Vector2& offset, const Vector2& normal, float depth,
                   float inverseDeltaTime) {
    // `normal` points at the other shape and `depth` is negative, so `l` points away from it. With
    // normal (1, 0), depth -0.5 and 20 steps a second, `l` is (-3, 0): moving at 3 for 0.05
    // seconds clears 0.15, which is 0.3 of the overlap.
    const Vector2 l = normal * depth * 0.3f * inverseDeltaTime;
    vo.line1 = offset + l;
    // An overlap with no direction to leave by, such as two agents at one point, has no boundary.
    vo.dir1 = Normalize({l.y, -l.x});
    vo.colliding = true;
}

}  // namespace

// `center` is the other agent's position relative to this one and `radius` the sum of both radii.
// Multiplying by `inverseDt` turns distances into velocities: center (4, 0), radius 1 and a
// horizon of 2 seconds make a disc at (2, 0) of radius 0.5, shifted by `offset`.
Agent::VO::VO(const Vector2& center, const Vector2& offset, float radius, float inverseDt,
              float inverseDeltaTime) {
    const float distance = glm::length(center);
    const float closeness = radius > 0 ? glm::dot(center, center) / (radius * radius) : kInfinity;
    // Raises the weight of close agents: 5 at the same point, about 2.5 when just touching, and
    // practically 1 from twice the radius on. A zero radius gives an infinite closeness and so
    // exactly 1.
    weightFactor = 4 * std::exp(-Square(closeness)) + 1;
    weightBonus = 0;
    circleCenter = center * inverseDt + offset;
    if (distance < radius) {
        MakeColliding(*this, offset, Normalize(center), distance - radius - 0.001f,
                      inverseDeltaTime);
        return;
    }
    const Vector2 v = center * inverseDt;
    float length = 0;
    const Vector2 u = Normalize(v, length);
    const float r = radius * inverseDt;
    // The cutoff passes the near edge of the disc, 0.001 inside it. That margin also keeps `w`
    // from vanishing when the two agents just touch, so the line still has a direction.
    const Vector2 w = u * (length - r + 0.001f);
    cutoffLine = w + offset;
    cutoffDir = Normalize({-w.y, w.x});
    const float alpha = std::atan2(-v.y, -v.x);
    const float half = length > 0 ? std::abs(std::asin(std::min(r / length, 1.0f))) : 0;
    dir1 = {std::sin(alpha + half), -std::cos(alpha + half)};
    line1 = circleCenter + r * Vector2{std::cos(alpha + half), std::sin(alpha + half)};
    dir2 = {std::sin(alpha - half), -std::cos(alpha - half)};
    line2 = circleCenter + r * Vector2{std::cos(alpha - half), std::sin(alpha - half)};
    this->radius = r;
}

Agent::VO Agent::VO::SegmentObstacle(const Vector2& segmentStart, const Vector2& segmentEnd,
                                     const Vector2& offset, float radius, float inverseDt,
                                     float inverseDeltaTime) {
    VO vo;
    vo.weightFactor = 1;
    // At least 40, so that breaking through an edge normally costs more than coming close to an
    // agent.
    vo.weightBonus = std::max(radius, 1.0f) * 40;
    const Vector2 q = ClosestPointOnSegment(segmentStart, segmentEnd, {});
    const float distance = glm::length(q);
    if (distance <= radius) {
        MakeColliding(vo, offset, Normalize(q), distance - radius, inverseDeltaTime);
        return vo;
    }
    const Vector2 a = segmentStart * inverseDt;
    const Vector2 b = segmentEnd * inverseDt;
    const float r = radius * inverseDt;
    const Vector2 g = Normalize(b - a);
    const float aSq = glm::dot(a, a);
    const float bSq = glm::dot(b, b);
    const float ka = std::sqrt(std::max(aSq - r * r, 0.0f));
    const float kb = std::sqrt(std::max(bSq - r * r, 0.0f));
    // `t1` and `t2` are unit normals of the lines from the origin that touch the circles around
    // the ends. For a = (5, 0) and r = 3, `ka` is 4 and `t1` is (-0.6, -0.8); the touching point
    // is then (3.2, -2.4), at distance 4 from the origin.
    const Vector2 t1 = -(r * a + ka * Perp(a)) / aSq;
    const Vector2 t2 = -(r * b - kb * Perp(b)) / bSq;
    vo.line1 = offset + a + r * t1;
    vo.dir1 = {t1.y, -t1.x};
    vo.line2 = offset + b + r * t2;
    vo.dir2 = {t2.y, -t2.x};
    // Lies on the left of the segment, at distance r, which is why the caller must pass an edge
    // with the agent on its left.
    vo.cutoffLine = offset + a + r * Perp(g);
    vo.cutoffDir = g;
    vo.radius = r;
    vo.segment = true;
    vo.segmentStart = a;
    vo.segmentEnd = b;
    return vo;
}

// Positive to the right of `dir`, negative to the left: from the origin along (0, 1), the point
// (2, 5) gives 2. Inside a shape the distances to its boundary lines are positive.
float Agent::VO::SignedDistanceFromLine(const Vector2& a, const Vector2& dir, const Vector2& p) {
    return (p.x - a.x) * dir.y - dir.x * (p.y - a.y);
}

// Returns the unit direction that leaves the shape soonest and, in `weight`, how deep `p` lies in
// it; outside, both are zero.
Vector2 Agent::VO::Gradient(const Vector2& p, float& weight) const {
    weight = 0;
    if (colliding) {
        const float d = SignedDistanceFromLine(line1, dir1, p);
        if (d < 0) return {};
        weight = d;
        return Perp(dir1);
    }
    const float c = SignedDistanceFromLine(cutoffLine, cutoffDir, p);
    const float d1 = SignedDistanceFromLine(line1, dir1, p);
    const float d2 = SignedDistanceFromLine(line2, dir2, p);
    if (!(c > 0 && d1 >= 0 && d2 >= 0)) return {};

    // Near the rounded front the way out leads straight from the disc's centre, or from the
    // nearest point of the segment, rather than across a side line.
    if (glm::dot(p - line1, dir1) > 0 && glm::dot(p - line2, dir2) < 0) {
        if (!segment || c < radius) {
            const Vector2 nearest =
                segment ? ClosestPointOnSegment(segmentStart, segmentEnd, p) : circleCenter;
            float distance = 0;
            const Vector2 out = Normalize(p - nearest, distance);
            weight = radius - distance;
            return out;
        }
    }
    // Facing the flat front of an edge, slowing down is the shortest way out.
    if (segment && c < d2 && c < d1) {
        weight = c;
        return Perp(cutoffDir);
    }
    if (d1 < d2) {
        weight = d1;
        return Perp(dir1);
    }
    weight = d2;
    return Perp(dir2);
}

// The extra 1 makes even a shallow entry cost something: depth 0.5 with factor 1 and no bonus
// weighs 0.5 * 2 + 1 = 2. Outside the shape the weight stays 0.
Vector2 Agent::VO::ScaledGradient(const Vector2& p, float& weight) const {
    Vector2 direction = Gradient(p, weight);
    if (weight > 0) {
        const float w = 2 * weightFactor;
        direction *= w;
        weight = weight * w + weightBonus + 1;
    }
    return direction;
}

// One slot at least, because Add doubles the size when full and doubling zero would give no room.
Agent::VOBuffer::VOBuffer(int capacity) : buffer_(std::max(capacity, 1)) {}

void Agent::VOBuffer::Add(const VO& vo) {
    if (length_ == Capacity()) buffer_.resize(buffer_.size() * 2);
    buffer_[length_++] = vo;
}

Agent::Agent(const Vector2& start)
    : position(start),
      nextTargetPoint_(start),
      position_(start),
      stepTargetPoint_(start),
      publishedTargetPoint_(start) {}

void Agent::SetTarget(const Vector2& targetPoint, float desiredSpeed, float maxSpeed) {
    nextTargetPoint_ = targetPoint;
    // The maximum is settled first, since std::clamp needs an upper bound that is not below the
    // lower one.
    nextMaxSpeed_ = std::max(maxSpeed, 0.0f);
    nextDesiredSpeed_ = std::clamp(desiredSpeed, 0.0f, nextMaxSpeed_);
}

void Agent::ForceSetVelocity(const Vector2& velocity) {
    // A target 1000 seconds ahead keeps the heading nearly unchanged as the agent moves. Both the
    // published and the next values are set, so the coming step sees the forced velocity as
    // current and as desired.
    publishedTargetPoint_ = nextTargetPoint_ = position_ + velocity * 1000.0f;
    publishedSpeed_ = nextDesiredSpeed_ = glm::length(velocity);
    manuallyControlled_ = true;
}

void Agent::PreCalculation() {
    if (preCalculationCallback_) preCalculationCallback_();
}

void Agent::BufferSwitch() {
    radius_ = radius;
    agentTimeHorizon_ = agentTimeHorizon;
    obstacleTimeHorizon_ = obstacleTimeHorizon;
    maxNeighbours_ = maxNeighbours;
    position_ = position;
    desiredSpeed_ = nextDesiredSpeed_;
    maxSpeed_ = nextMaxSpeed_;
    // The owner may set these while workers run, so the step reads copies of them too.
    priority_ = priority;
    manuallyControlledStep_ = manuallyControlled_;
    // A forced velocity overrides the lock for its step.
    locked_ = locked && !manuallyControlled_;

    if (locked_) {
        currentVelocity_ = {};
        desiredVelocity_ = {};
    } else {
        desiredTargetPointInVelocitySpace_ = nextTargetPoint_ - position_;
        // The current velocity comes from the last published answer, not from how far the owner
        // really moved the agent.
        currentVelocity_ = Normalize(publishedTargetPoint_ - position_) * publishedSpeed_;
        desiredVelocity_ = Normalize(desiredTargetPointInVelocitySpace_) * desiredSpeed_;
    }
    if (glm::dot(collisionNormal_, collisionNormal_) >= 1e-10f) {
        const Vector2 normal = glm::normalize(collisionNormal_);
        const float into = glm::dot(currentVelocity_, normal);
        // Only the part running into the surface is removed: velocity (3, -2) against normal (0,
        // 1) becomes (3, 0), a slide along it.
        if (into < 0) currentVelocity_ -= normal * into;
    }
    // Valid for one step; the owner has to set it again while the contact lasts.
    collisionNormal_ = {};
}

void Agent::PostCalculation() {
    // Tests the live flag and not the step's copy, so a velocity forced while the step was running
    // is not overwritten by its result.
    if (manuallyControlled_) {
        manuallyControlled_ = false;
        return;
    }
    publishedTargetPoint_ = stepTargetPoint_;
    publishedSpeed_ = stepSpeed_;
}

void Agent::CalculateNeighbours() {
    neighbours_.clear();
    neighbourDists_.clear();
    // A locked agent needs no neighbours, since CalculateVelocity returns before using them.
    if (maxNeighbours_ >= 1 && !locked_) {
        if (neighbours_.capacity() < static_cast<std::size_t>(maxNeighbours_)) {
            neighbours_.reserve(maxNeighbours_);
            neighbourDists_.reserve(maxNeighbours_);
        }
        simulator_->QTree().Query(position_, maxSpeed_, agentTimeHorizon_, radius_, this);
    }
    neighbourCount_.store(static_cast<int>(neighbours_.size()), std::memory_order_relaxed);
}

// Keeps the nearest `maxNeighbours_` agents sorted by squared distance and returns the range still
// worth searching. With room for two and distances 1 and 9, a new agent at 4 replaces the 9, and
// the range shrinks to 4.
float Agent::InsertAgentNeighbour(Agent* agent, float rangeSq) {
    if (agent == this) return rangeSq;
    const Vector2 delta = agent->position_ - position_;
    const float distanceSq = glm::dot(delta, delta);
    if (distanceSq >= rangeSq) return rangeSq;

    // The placeholder at infinite distance lets the same shifting code serve a growing list and a
    // full one.
    if (static_cast<int>(neighbours_.size()) < maxNeighbours_) {
        neighbours_.push_back(nullptr);
        neighbourDists_.push_back(kInfinity);
    }
    std::size_t i = neighbours_.size() - 1;
    if (distanceSq < neighbourDists_[i]) {
        for (; i > 0 && neighbourDists_[i - 1] > distanceSq; --i) {
            neighbours_[i] = neighbours_[i - 1];
            neighbourDists_[i] = neighbourDists_[i - 1];
        }
        neighbours_[i] = agent;
        neighbourDists_[i] = distanceSq;
    }
    return static_cast<int>(neighbours_.size()) == maxNeighbours_ ? neighbourDists_.back()
                                                                  : rangeSq;
}

void Agent::CalculateVelocity(WorkerContext& context) {
    // The step results stay as they were; PostCalculation does not publish them for a forced
    // velocity.
    if (manuallyControlledStep_) return;
    if (locked_) {
        stepSpeed_ = 0;
        stepTargetPoint_ = position_;
        return;
    }
    VOBuffer& vos = context.vos;
    vos.Clear();
    GenerateObstacleVOs(vos);
    GenerateNeighbourAgentVOs(vos);

    // Turned here, not in the copies, which the neighbours' workers read.
    Vector2 desiredVelocity = desiredVelocity_;
    Vector2 desiredTarget = desiredTargetPointInVelocitySpace_;
    // When no shape holds the desired velocity the target comes back unturned and is published as
    // it is, so the agent can arrive at it. Otherwise the published target is only one second
    // ahead, at the chosen velocity.
    if (!BiasDesiredVelocity(vos, desiredVelocity, desiredTarget,
                             simulator_->StepSymmetryBreakingBias())) {
        stepTargetPoint_ = position_ + desiredTarget;
        stepSpeed_ = desiredSpeed_;
        return;
    }
    const Vector2 chosen = GradientDescent(vos, currentVelocity_, desiredVelocity, desiredVelocity);
    stepTargetPoint_ = position_ + chosen;
    stepSpeed_ = std::min(glm::length(chosen), maxSpeed_);
}

void Agent::GenerateObstacleVOs(VOBuffer& vos) const {
    // The farthest the agent can get within its horizon: speed 2 and 2 seconds reach 4 units, and
    // edges beyond that are skipped.
    const float range = maxSpeed_ * obstacleTimeHorizon_;
    const float inverseDt = 1 / obstacleTimeHorizon_;
    const float inverseDeltaTime = 1 / simulator_->StepDeltaTime();
    for (const auto& first : simulator_->Obstacles()) {
        const RObstacle* vertex = first.get();
        do {
            const RObstacle* next = vertex->next;
            // An open chain ends here; a closed ring ends when the walk is back at its first
            // vertex.
            if (!next) break;
            if (!vertex->ignore) {
                const Vector2 a = Ground(vertex->position);
                const Vector2 b = Ground(next->position);
                const Vector2 e = b - a;
                const float lengthSq = glm::dot(e, e);
                // A degenerate edge has no side; it would divide by its zero length.
                if (lengthSq >= 1e-10f) {
                    const Vector2 d = e / std::sqrt(lengthSq);
                    const float side = VO::SignedDistanceFromLine(a, d, position_);
                    const Vector2 nearest = a + e * Clamp01(glm::dot(e, position_ - a) / lengthSq);
                    const Vector2 gap = position_ - nearest;
                    // An edge counts for agents on its right, the outer side of a ring wound
                    // counter-clockwise. The segment shape is built for an edge that has the
                    // agent on its left, so it gets the edge from its end to its start.
                    if (side >= -0.01f && side < range && glm::dot(gap, gap) < range * range) {
                        // With a hundredth of the radius, an edge holds back little more than the
                        // agent's centre: 0.005 for a radius of 0.5.
                        vos.Add(VO::SegmentObstacle(b - position_, a - position_, {},
                                                    0.01f * radius_, inverseDt, inverseDeltaTime));
                    }
                }
            }
            vertex = next;
        } while (vertex != first.get());
    }
}

void Agent::GenerateNeighbourAgentVOs(VOBuffer& vos) const {
    const float inverseDt = 1 / agentTimeHorizon_;
    const float inverseDeltaTime = 1 / simulator_->StepDeltaTime();
    for (const Agent* other : neighbours_) {
        if (other == this) continue;
        // The part of the avoiding that falls to this agent. Priorities of 0.75 for the other and
        // 0.25 here give 0.75; a locked or forced neighbour will not give way, so this agent takes
        // it all.
        float share = 0;
        if (other->locked_ || other->manuallyControlledStep_) {
            share = 1;
        } else if (other->priority_ <= 1e-5f && priority_ <= 1e-5f) {
            // Two priorities near zero would make the quotient below meaningless, so the work is
            // split evenly.
            share = 0.5f;
        } else {
            share = other->priority_ / (other->priority_ + priority_);
        }
        // At a share of 0.75 the other is assumed to be halfway from its current to its desired
        // velocity, and the shape moves three quarters of the way from this agent's velocity to
        // that one. At 0.5 it sits midway between both current velocities.
        const float f1 = Clamp01(2 * share - 1);
        const float f2 = Clamp01(share);
        const Vector2 assumed =
            other->currentVelocity_ + (other->desiredVelocity_ - other->currentVelocity_) * f1;
        const Vector2 offset = currentVelocity_ + (assumed - currentVelocity_) * f2;
        vos.Add(VO(other->position_ - position_, offset, radius_ + other->radius_, inverseDt,
                   inverseDeltaTime));
    }
}

bool Agent::BiasDesiredVelocity(const VOBuffer& vos, Vector2& desiredVelocity,
                                Vector2& targetPointInVelocitySpace, float maxBiasRadians) {
    float deepest = 0;
    for (int i = 0; i < vos.Length(); ++i) {
        float value = 0;
        vos[i].Gradient(desiredVelocity, value);
        deepest = std::max(deepest, value);
    }
    const float speed = glm::length(desiredVelocity);
    // A speed near zero has no direction to turn and would spoil the division.
    if (speed >= 0.001f) {
        // Turns right by a small-angle step, so agents meeting head-on sidestep to different
        // sides. Depth 1 at speed 5 would give 0.2; with a limit of 0.1, (5, 0) becomes (5, -0.5).
        const float a = std::min(deepest / speed, maxBiasRadians);
        desiredVelocity = {desiredVelocity.x + a * desiredVelocity.y,
                           desiredVelocity.y - a * desiredVelocity.x};
        targetPointInVelocitySpace = {
            targetPointInVelocitySpace.x + a * targetPointInVelocitySpace.y,
            targetPointInVelocitySpace.y - a * targetPointInVelocitySpace.x};
    }
    return deepest > 0;
}

// One descent can get stuck in a poor hollow, so two starts are tried and the lower score wins; a
// tie goes to the second.
Vector2 Agent::GradientDescent(const VOBuffer& vos, const Vector2& sampleAround1,
                               const Vector2& sampleAround2, const Vector2& desiredVelocity) const {
    const Traced first = Trace(vos, sampleAround1, desiredVelocity);
    const Traced second = Trace(vos, sampleAround2, desiredVelocity);
    return first.score < second.score ? first.point : second.point;
}

Agent::Traced Agent::Trace(const VOBuffer& vos, Vector2 p, const Vector2& desiredVelocity) const {
    const float step = std::max(radius_, 0.2f * desiredSpeed_);
    Traced best{p, kInfinity};
    constexpr int kSteps = 50;
    for (int i = 0; i < kSteps; ++i) {
        float value = 0;
        const Vector2 direction = EvaluateGradient(vos, p, desiredVelocity, value);
        // The best point is remembered because the walk uses fixed step lengths and may step past
        // a minimum. The steps shrink quadratically, to a quarter of the first by i = 25.
        if (value < best.score) best = {p, value};
        p += Normalize(direction) * step * Square(1 - static_cast<float>(i) / kSteps);
    }
    return best;
}

Vector2 Agent::EvaluateGradient(const VOBuffer& vos, const Vector2& p,
                                const Vector2& desiredVelocity, float& value) const {
    Vector2 direction{};
    value = 0;
    for (int i = 0; i < vos.Length(); ++i) {
        float weight = 0;
        const Vector2 escape = vos[i].ScaledGradient(p, weight);
        // Only the heaviest shape pushes; summing them could let opposite pushes cancel out inside
        // an overlap.
        if (weight > value) {
            value = weight;
            direction = escape;
        }
    }
    const Vector2 toDesired = desiredVelocity - p;
    const float distance = glm::length(toDesired);
    if (distance > 0.0001f) {
        // The pull has constant strength while its cost grows with distance, so it decides
        // wherever no shape pushes.
        direction += toDesired * (kDesiredVelocityWeight / distance);
        value += kDesiredVelocityWeight * distance;
    }
    const float speedSq = glm::dot(p, p);
    // Speed above the desired one costs a little, above the maximum far more: with desired 2 and
    // maximum 3, a speed of 4 adds 3 * 1 + 0.2 * 2 = 3.4. The comparison also rules out a zero
    // speed in the divisions.
    if (speedSq > desiredSpeed_ * desiredSpeed_) {
        const float speed = std::sqrt(speedSq);
        if (speed > maxSpeed_) {
            value += 3 * (speed - maxSpeed_);
            direction -= 3.0f * p / speed;
        }
        value += 0.2f * (speed - desiredSpeed_);
        direction -= 0.2f * p / speed;
    }
    return direction;
}

}  // namespace diorama::crowd

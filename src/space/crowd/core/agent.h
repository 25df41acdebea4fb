#pragma once

#include <atomic>
#include <vector>

#include "base/object.h"
#include "space/crowd/core/i_agent.h"

namespace diorama::crowd {

class Simulator;
struct WorkerContext;

/// One walking character of a `Simulator`. Its owner writes the settings at any time on the
/// calling thread; a step reads only the copies that `BufferSwitch` takes at its start, so a setter
/// never races a worker. A worker writes only the results and neighbour lists of its own agents.
///
/// The velocity is chosen on sampled velocity obstacles: one cone or segment shape in velocity
/// space per neighbour and per obstacle edge, and two gradient traces over their penalty field.
class Agent final : public Object, public IAgent {
public:
    /// The velocities that would hit one neighbour or one obstacle edge within the look-ahead, in
    /// velocity space: a cone cut off near its apex, a segment's swept shape, or, for an overlap, a
    /// half-plane.
    struct VO {
        Vector2 line1{}, line2{};  ///< Points of the two side lines.
        Vector2 dir1{}, dir2{};    ///< Their unit directions.
        Vector2 cutoffLine{};
        Vector2 cutoffDir{};
        Vector2 circleCenter{};
        bool colliding = false;
        float radius = 0;
        float weightFactor = 0;
        float weightBonus = 0;
        bool segment = false;
        Vector2 segmentStart{}, segmentEnd{};

        VO() = default;
        /// Of a neighbour at `center` (relative) moving at `offset`, `radius` the sum of the radii.
        VO(const Vector2& center, const Vector2& offset, float radius, float inverseDt,
           float inverseDeltaTime);
        /// Of the edge from `segmentStart` to `segmentEnd`, relative to the agent.
        static VO SegmentObstacle(const Vector2& segmentStart, const Vector2& segmentEnd,
                                  const Vector2& offset, float radius, float inverseDt,
                                  float inverseDeltaTime);

        /// (p − a)·dir.y − dir.x·(p − a).y: positive on the right of the line.
        static float SignedDistanceFromLine(const Vector2& a, const Vector2& dir, const Vector2& p);

        /// The direction along which `p` leaves the shape at unit rate, and in `weight` how deep
        /// `p` lies inside it (0 outside).
        Vector2 Gradient(const Vector2& p, float& weight) const;
        /// The same, weighted for the choice of the deepest shape.
        Vector2 ScaledGradient(const Vector2& p, float& weight) const;
    };

    /// A reused array of shapes that doubles when full and never shrinks.
    class VOBuffer {
    public:
        explicit VOBuffer(int capacity);
        void Add(const VO& vo);
        void Clear() { length_ = 0; }
        int Length() const { return length_; }
        int Capacity() const { return static_cast<int>(buffer_.size()); }
        const VO& operator[](int index) const { return buffer_[index]; }

    private:
        std::vector<VO> buffer_;
        int length_ = 0;
    };

    static constexpr float kDesiredVelocityWeight = 0.1f;

    struct Traced {
        Vector2 point;
        float score;
    };

    explicit Agent(const Vector2& position);

    Vector2 Position() const override { return position; }
    void SetPosition(const Vector2& value) override { position = value; }
    Vector2 CalculatedTargetPoint() const override { return publishedTargetPoint_; }
    float CalculatedSpeed() const override { return publishedSpeed_; }
    bool Locked() const override { return locked; }
    void SetLocked(bool value) override { locked = value; }
    float Radius() const override { return radius; }
    void SetRadius(float value) override { radius = value; }
    float AgentTimeHorizon() const override { return agentTimeHorizon; }
    void SetAgentTimeHorizon(float value) override { agentTimeHorizon = value; }
    float ObstacleTimeHorizon() const override { return obstacleTimeHorizon; }
    void SetObstacleTimeHorizon(float value) override { obstacleTimeHorizon = value; }
    int MaxNeighbours() const override { return maxNeighbours; }
    void SetMaxNeighbours(int value) override { maxNeighbours = value; }
    int NeighbourCount() const override { return neighbourCount_.load(std::memory_order_relaxed); }
    bool DebugDraw() const override { return debugDraw; }
    void SetDebugDraw(bool on) override { debugDraw = on; }
    std::span<const RObstacle* const> NeighbourObstacles() const override { return {}; }
    float Priority() const override { return priority; }
    void SetPriority(float value) override { priority = value; }
    void SetPreCalculationCallback(std::function<void()> callback) override {
        preCalculationCallback_ = std::move(callback);
    }
    void SetTarget(const Vector2& targetPoint, float desiredSpeed, float maxSpeed) override;
    void SetCollisionNormal(const Vector2& normal) override { collisionNormal_ = normal; }
    void ForceSetVelocity(const Vector2& velocity) override;

    /// The owning simulator, or null once removed.
    Simulator* GetSimulator() const { return simulator_; }

    /// The neighbours kept by the last finished step, nearest first, with their squared distances.
    /// Read them only while no step runs.
    std::span<Agent* const> Neighbours() const { return neighbours_; }
    std::span<const float> NeighbourDistances() const { return neighbourDists_; }

    /// The step's neighbour search in the simulator's quadtree, then its velocity choice, from the
    /// step copies; on the thread of whichever worker owns the agent.
    void CalculateNeighbours();
    void CalculateVelocity(WorkerContext& context);

    // Its parts, each on the step copies.
    void GenerateObstacleVOs(VOBuffer& vos) const;
    void GenerateNeighbourAgentVOs(VOBuffer& vos) const;
    /// Turns both vectors aside in place; true when some VO holds the desired velocity.
    static bool BiasDesiredVelocity(const VOBuffer& vos, Vector2& desiredVelocity,
                                    Vector2& targetPointInVelocitySpace, float maxBiasRadians);
    /// The better of the traces from the two start points; the second on a tie.
    Vector2 GradientDescent(const VOBuffer& vos, const Vector2& sampleAround1,
                            const Vector2& sampleAround2, const Vector2& desiredVelocity) const;
    /// The best point of one trace of 50 evaluations, and its score.
    Traced Trace(const VOBuffer& vos, Vector2 p, const Vector2& desiredVelocity) const;
    /// The escape direction at `p`, and in `value` the penalty there.
    Vector2 EvaluateGradient(const VOBuffer& vos, const Vector2& p, const Vector2& desiredVelocity,
                             float& value) const;

    // The owner's values, which the next step copies.
    float radius = 5;
    float agentTimeHorizon = 2;
    float obstacleTimeHorizon = 2;
    bool locked = false;
    int maxNeighbours = 10;
    Vector2 position{};
    float priority = 0.5f;
    bool debugDraw = false;

private:
    friend class Simulator;
    friend class Quadtree;
    friend class Worker;

    void PreCalculation();
    void BufferSwitch();
    void PostCalculation();
    float InsertAgentNeighbour(Agent* agent, float rangeSq);

    Simulator* simulator_ = nullptr;
    std::function<void()> preCalculationCallback_;

    // Written by SetTarget, ForceSetVelocity and SetCollisionNormal; copied by BufferSwitch.
    Vector2 nextTargetPoint_{};
    float nextDesiredSpeed_ = 0;
    float nextMaxSpeed_ = 0;
    Vector2 collisionNormal_{};
    bool manuallyControlled_ = false;

    // The step copies, which a step reads.
    float radius_ = 5;
    float agentTimeHorizon_ = 2;
    float obstacleTimeHorizon_ = 2;
    bool locked_ = false;
    int maxNeighbours_ = 10;
    Vector2 position_{};
    float desiredSpeed_ = 0;
    float maxSpeed_ = 0;
    float priority_ = 0.5f;
    bool manuallyControlledStep_ = false;
    Vector2 currentVelocity_{};
    Vector2 desiredVelocity_{};
    Vector2 desiredTargetPointInVelocitySpace_{};

    // The step's result, and what PostCalculation published of it.
    Vector2 stepTargetPoint_{};
    float stepSpeed_ = 0;
    Vector2 publishedTargetPoint_{};
    float publishedSpeed_ = 0;

    Agent* next_ = nullptr;  ///< The next agent of the same quadtree leaf.
    std::vector<Agent*> neighbours_;
    std::vector<float> neighbourDists_;
    std::atomic<int> neighbourCount_ = 0;
};

/// What one thread needs of its own for the velocity choice.
struct WorkerContext {
    Agent::VOBuffer vos{16};
};

}  // namespace diorama::crowd

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/ref.h"
#include "space/crowd/core/agent.h"
#include "space/crowd/core/quadtree.h"
#include "space/crowd/core/r_obstacle.h"

namespace diorama::crowd {

class Worker;

/// Local avoidance for characters that walk on the ground plane: at each step it chooses, for
/// every agent, a velocity that keeps it off the other agents and the obstacle edges for a
/// look-ahead time. It owns its agents' places in the step, the obstacle chains and the worker
/// threads.
///
/// Everything but the workers' tasks runs on the calling thread, the one that owns the scene.
/// With workers and double buffering a step runs on while the caller goes on with its frame, and
/// is published at the start of the next step; every change of agents and obstacles waits for it.
class Simulator {
public:
    /// Starts `workers` threads (0: the calling thread does the work).
    Simulator(int workers, bool doubleBuffering);
    /// Waits for a running step, then ends and joins every worker.
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// Shortest time between two steps, in seconds; a negative value is 0.
    float DesiredDeltaTime() const { return desiredDeltaTime_; }
    void SetDesiredDeltaTime(float seconds) { desiredDeltaTime_ = std::max(seconds, 0.0f); }
    /// Radians by which an agent that something holds turns aside, at most; read at each step.
    float symmetryBreakingBias = 0.1f;

    bool Multithreading() const { return !workers_.empty(); }
    bool DoubleBuffering() const { return doubleBuffering_; }
    /// The length of the last step, in seconds.
    float DeltaTime() const { return deltaTime_; }

    /// Throws ArgumentError for a null agent.
    Ref<Agent> AddAgent(Ref<Agent> agent);
    Ref<Agent> AddAgent(const Vector2& position);
    /// Throws ArgumentError if the agent is not in this simulator.
    void RemoveAgent(const Ref<Agent>& agent);
    void ClearAgents();
    std::span<const Ref<Agent>> GetAgents() const { return agents_; }

    /// An obstacle of one vertex per point, each multiplied by `matrix`, its edges running from
    /// each vertex to the next and, with `cycle`, from the last to the first. Returns its first
    /// vertex. Throws ArgumentError for no vertices.
    Ref<RObstacle> AddObstacle(std::span<const Vector3> vertices, const Matrix4& matrix,
                               bool cycle);
    Ref<RObstacle> AddObstacle(std::span<const Vector3> vertices, bool cycle);
    /// The single edge from `a` to `b`.
    Ref<RObstacle> AddObstacle(const Vector3& a, const Vector3& b);
    /// Adds a chain again that was removed.
    void AddObstacle(const Ref<RObstacle>& obstacle);
    /// Moves the chain's vertices to the points, in order, multiplied by `matrix`.
    void UpdateObstacle(const Ref<RObstacle>& obstacle, std::span<const Vector3> vertices,
                        const Matrix4& matrix);
    void RemoveObstacle(const Ref<RObstacle>& obstacle);
    std::span<const Ref<RObstacle>> Obstacles() const { return obstacles_; }
    /// Kept for callers that tidy obstacles up: a step reads nothing that they would change.
    void ScheduleCleanObstacles() {}
    void CleanObstacles() {}

    /// With workers and double buffering, waits until the running step is done; else returns.
    void BlockUntilSimulationStepIsDone();

    /// Runs one step when one is due at `now`, in seconds of scene time. Called once a frame.
    void Update(float now);

    const Quadtree& QTree() const { return quadtree_; }
    /// What a step reads of the simulator, copied at its start so that the caller may change the
    /// settings while workers run.
    float StepDeltaTime() const { return stepDeltaTime_; }
    float StepSymmetryBreakingBias() const { return stepBias_; }

    /// On the calling thread, or by a worker's task 2.
    void BuildQuadtree();

private:
    void WaitForWorkers();
    static void UpdateDirections(RObstacle& first);

    bool doubleBuffering_;
    float desiredDeltaTime_ = 1;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Ref<Agent>> agents_;
    std::vector<Ref<RObstacle>> obstacles_;
    Quadtree quadtree_;
    float deltaTime_ = 0;
    float lastStep_ = -99999;
    float stepDeltaTime_ = 1;
    float stepBias_ = 0.1f;
    WorkerContext context_;
};

}  // namespace diorama::crowd

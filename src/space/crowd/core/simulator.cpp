/*
 * Runs the avoidance steps and keeps the agents and obstacle chains they work on. A due step runs
 * the agents' callbacks, rebuilds the quadtree, has each agent take its step copies, calculates,
 * and publishes the results, on the calling thread or split over the workers. With double
 * buffering the calculation outlives the call that started it, so whatever changes the agent or
 * obstacle lists first waits for it.
 */
#include "space/crowd/core/simulator.h"

#include "base/error.h"
#include "base/log.h"
#include "space/crowd/core/worker.h"

namespace diorama::crowd {

Simulator::Simulator(int workers, bool doubleBuffering) : doubleBuffering_(doubleBuffering) {
    for (int i = 0; i < workers; ++i) workers_.push_back(std::make_unique<Worker>(*this));
}

// The workers end first, since their tasks use the agents. Agents that others still hold then lose
// their pointer to this simulator, which would otherwise dangle.
Simulator::~Simulator() {
    for (const auto& worker : workers_) worker->Terminate();
    for (const auto& agent : agents_) agent->simulator_ = nullptr;
}

Ref<Agent> Simulator::AddAgent(Ref<Agent> agent) {
    if (!agent) throw ArgumentError("agent is missing");
    // The workers' shares are index ranges over the agent list, so it must not change while they
    // calculate.
    BlockUntilSimulationStepIsDone();
    agent->simulator_ = this;
    agents_.push_back(agent);
    return agent;
}

Ref<Agent> Simulator::AddAgent(const Vector2& position) {
    return AddAgent(New<Agent>(position));
}

void Simulator::RemoveAgent(const Ref<Agent>& agent) {
    BlockUntilSimulationStepIsDone();
    const auto found = std::ranges::find(agents_, agent);
    if (!agent || found == agents_.end()) throw ArgumentError("the agent is not in this simulator");
    // Cleared before the erase, which may drop the last reference to the agent.
    agent->simulator_ = nullptr;
    agents_.erase(found);
}

void Simulator::ClearAgents() {
    BlockUntilSimulationStepIsDone();
    for (const auto& agent : agents_) agent->simulator_ = nullptr;
    agents_.clear();
}

Ref<RObstacle> Simulator::AddObstacle(std::span<const Vector3> vertices, const Matrix4& matrix,
                                      bool cycle) {
    if (vertices.empty()) throw ArgumentError("vertices are missing");
    BlockUntilSimulationStepIsDone();
    const auto first = New<RObstacle>();
    RObstacle* last = first.get();
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const auto& vertex = first->chain.emplace_back(New<RObstacle>());
        vertex->prev = last;
        last->next = vertex.get();
        last = vertex.get();
    }
    // A single vertex becomes its own successor here; its edge has no length, so its direction
    // stays zero.
    if (cycle) {
        last->next = first.get();
        first->prev = last;
    }
    UpdateObstacle(first, vertices, matrix);
    obstacles_.push_back(first);
    return first;
}

Ref<RObstacle> Simulator::AddObstacle(std::span<const Vector3> vertices, bool cycle) {
    return AddObstacle(vertices, Matrix4(1), cycle);
}

Ref<RObstacle> Simulator::AddObstacle(const Vector3& a, const Vector3& b) {
    const std::array points{a, b};
    const Ref<RObstacle> first = AddObstacle(points, true);
    // The ring of two vertices also has an edge back from b to a; ignoring the second vertex
    // leaves just the one from a to b.
    first->next->ignore = true;
    return first;
}

void Simulator::AddObstacle(const Ref<RObstacle>& obstacle) {
    if (!obstacle) throw ArgumentError("vertices are missing");
    BlockUntilSimulationStepIsDone();
    obstacles_.push_back(obstacle);
}

void Simulator::UpdateObstacle(const Ref<RObstacle>& obstacle, std::span<const Vector3> vertices,
                               const Matrix4& matrix) {
    BlockUntilSimulationStepIsDone();
    const bool identity = matrix == Matrix4(1);
    RObstacle* vertex = obstacle.get();
    // Surplus points are dropped, and vertices without a point keep their place: a ring of four
    // given six points uses the first four, and given two moves only its first two vertices.
    for (std::size_t i = 0; vertex && i < vertices.size(); ++i) {
        vertex->position = identity ? vertices[i] : MultiplyPoint(matrix, vertices[i]);
        vertex = vertex->next;
        if (vertex == obstacle.get()) break;
    }
    UpdateDirections(*obstacle);
}

// Height is left out: from (0, 5, 0) to (3, 0, 4) the edge is (3, 4), its length 5 and the
// direction (0.6, 0.8). A vertical or near-zero edge keeps the zero direction, which avoids
// dividing by almost nothing. The loop ends at the open end of a chain or back at the first
// vertex.
void Simulator::UpdateDirections(RObstacle& first) {
    RObstacle* vertex = &first;
    do {
        vertex->direction = {};
        if (const RObstacle* next = vertex->next) {
            const Vector2 e{next->position.x - vertex->position.x,
                            next->position.z - vertex->position.z};
            const float length = glm::length(e);
            if (length > 1e-5f) vertex->direction = e / length;
        }
        vertex = vertex->next;
    } while (vertex && vertex != &first);
}

void Simulator::RemoveObstacle(const Ref<RObstacle>& obstacle) {
    BlockUntilSimulationStepIsDone();
    std::erase(obstacles_, obstacle);
}

void Simulator::BlockUntilSimulationStepIsDone() {
    // In the other modes Update finishes its step before it returns, so there is nothing to wait
    // for.
    if (Multithreading() && doubleBuffering_) WaitForWorkers();
}

void Simulator::WaitForWorkers() {
    // The first double-buffered step comes here before any task was given, so WaitOne has to
    // return for an idle worker.
    for (const auto& worker : workers_) {
        worker->WaitOne();
        // Only the calling thread may log.
        if (const auto failure = worker->TakeFailure()) Log::Exception(failure);
    }
}

void Simulator::BuildQuadtree() {
    quadtree_.Clear();
    Quadtree::Rect bounds;
    // Starting from an agent rather than from zero keeps the origin out of the bounds when all
    // agents are far from it.
    if (!agents_.empty()) bounds = {agents_[0]->position_, agents_[0]->position_};
    for (const auto& agent : agents_) {
        bounds.min = glm::min(bounds.min, agent->position_);
        bounds.max = glm::max(bounds.max, agent->position_);
    }
    quadtree_.SetBounds(bounds);
    for (const auto& agent : agents_) quadtree_.Insert(agent.get());
    quadtree_.CalculateSpeeds();
}

void Simulator::Update(float now) {
    // The first call normally just starts the clock. With a desired time of 1, a call at 10 sets
    // it, one at 10.5 returns, and one at 11.2 runs a single step of 1.2 seconds; missed steps are
    // not made up.
    if (lastStep_ < 0) {
        deltaTime_ = desiredDeltaTime_;
        lastStep_ = now;
    }
    if (now - lastStep_ < desiredDeltaTime_) return;
    // With a desired time of 0 two calls may share the same time; the floor keeps the step length
    // above zero.
    deltaTime_ = std::max(now - lastStep_, 0.0005f);
    lastStep_ = now;

    if (!Multithreading()) {
        stepDeltaTime_ = deltaTime_;
        stepBias_ = symmetryBreakingBias;
        for (const auto& agent : agents_) agent->PreCalculation();
        BuildQuadtree();
        // A pass of its own: every agent has its copies before the first one calculates.
        for (const auto& agent : agents_) agent->BufferSwitch();
        for (const auto& agent : agents_) {
            agent->CalculateNeighbours();
            agent->CalculateVelocity(context_);
        }
        for (const auto& agent : agents_) agent->PostCalculation();
        return;
    }

    if (doubleBuffering_) {
        // Publishes the step that the previous due call started, so results come one step late.
        WaitForWorkers();
        for (const auto& agent : agents_) agent->PostCalculation();
    }
    // Workers are idle from here until the calculation starts.
    stepDeltaTime_ = deltaTime_;
    stepBias_ = symmetryBreakingBias;
    for (const auto& agent : agents_) agent->PreCalculation();
    BuildQuadtree();
    const auto n = static_cast<long long>(agents_.size());
    const auto k = static_cast<long long>(workers_.size());
    // Each share ends where the next begins, so no agent is skipped or done twice. Ten agents on
    // four workers are cut at 0, 2, 5, 7 and 10; with fewer agents than workers some shares are
    // empty.
    for (long long i = 0; i < k; ++i) {
        workers_[i]->start = static_cast<int>(n * i / k);
        workers_[i]->end = static_cast<int>(n * (i + 1) / k);
    }
    for (const auto& worker : workers_) worker->Execute(Worker::kBufferSwitch);
    // No worker may calculate until all have finished copying, as its agents' neighbours can
    // belong to another worker's share.
    WaitForWorkers();
    for (const auto& worker : workers_) worker->Execute(Worker::kCalculate);
    if (!doubleBuffering_) {
        WaitForWorkers();
        for (const auto& agent : agents_) agent->PostCalculation();
    }
}

}  // namespace diorama::crowd

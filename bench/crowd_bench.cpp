#include <benchmark/benchmark.h>

#include <random>

#include "space/crowd/core/simulator.h"

namespace diorama {
namespace {

constexpr float kStep = 0.05f;

/// 200 agents of radius 0.4 that keep 10 neighbours each and head for the far side of a plaza of
/// 30 by 30 at 1.2 a second, around two square planters: 8 obstacle edges.
void Populate(crowd::Simulator& simulator) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-15, 15);
    for (int i = 0; i < 200; ++i) {
        const Vector2 from{place(random), place(random)};
        const auto agent = simulator.AddAgent(from);
        agent->radius = 0.4f;
        agent->maxNeighbours = 10;
        agent->SetTarget(-from, 1.2f, 1.8f);
    }
    for (const float x : {-6.0f, 6.0f}) {
        const std::array square{Vector3(x + 1.5f, 0, -1.5f), Vector3(x + 1.5f, 0, 1.5f),
                                Vector3(x - 1.5f, 0, 1.5f), Vector3(x - 1.5f, 0, -1.5f)};
        simulator.AddObstacle(square, true);
    }
    simulator.SetDesiredDeltaTime(kStep);
}

void Walk(const crowd::Simulator& simulator) {
    for (const auto& agent : simulator.GetAgents()) {
        const Vector2 toward = agent->CalculatedTargetPoint() - agent->position;
        const float length = glm::length(toward);
        if (length > 1e-6f) {
            agent->position +=
                toward * (std::min(length, agent->CalculatedSpeed() * kStep) / length);
        }
    }
}

/// Populates the plaza and runs its first 20 steps, the agents walked after each; returns the
/// time reached, in seconds.
float PopulateAndWalk(crowd::Simulator& simulator) {
    Populate(simulator);
    float now = 0;
    for (int warm = 0; warm < 20; ++warm) {
        simulator.Update(now += kStep);
        Walk(simulator);
    }
    return now;
}

// One whole step, with the agents moved between steps as their owners would.
void Crowd_Step200(benchmark::State& state) {
    crowd::Simulator simulator(static_cast<int>(state.range(0)), false);
    float now = PopulateAndWalk(simulator);
    for (auto _ : state) {
        simulator.Update(now += kStep);
        state.PauseTiming();
        Walk(simulator);
        state.ResumeTiming();
    }
}
BENCHMARK(Crowd_Step200)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The neighbour search alone: the quadtree's build and every agent's query.
void Crowd_NeighbourSearch200(benchmark::State& state) {
    crowd::Simulator simulator(0, false);
    PopulateAndWalk(simulator);
    for (auto _ : state) {
        simulator.BuildQuadtree();
        for (const auto& agent : simulator.GetAgents()) agent->CalculateNeighbours();
    }
}
BENCHMARK(Crowd_NeighbourSearch200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama

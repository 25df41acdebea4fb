#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

constexpr int kBehaviours = 10'000;

struct Ticking : Behaviour {
    void Update() override { ++ticks; }
    int ticks = 0;
};

std::vector<Ticking*> StartWithBehaviours() {
    Start({.clock = {.frameSeconds = 1.0 / 30}});
    std::vector<Ticking*> behaviours(kBehaviours);
    for (Ticking*& behaviour : behaviours)
        behaviour = Node::Create()->AddComponent<Ticking>().get();
    RunFrame();
    return behaviours;
}

void Frame_Behaviours(benchmark::State& state) {
    StartWithBehaviours();
    for (auto _ : state) RunFrame();
    Stop();
}
BENCHMARK(Frame_Behaviours)->Unit(benchmark::kMicrosecond);

void Frame_BareVirtualCalls(benchmark::State& state) {
    const std::vector<Ticking*> behaviours = StartWithBehaviours();
    for (auto _ : state) {
        for (Ticking* behaviour : behaviours) behaviour->Update();
    }
    Stop();
}
BENCHMARK(Frame_BareVirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

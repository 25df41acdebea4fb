/*
 * Times the frame loop and the world transform, each against a baseline: a frame over 10,000
 * behaviours beside the same Update() calls made directly, and a leaf's position read unchanged
 * beside one read after the root moves. The two helpers call Start(), and each benchmark pairs
 * that with its own Stop() once its loop ends.
 */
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
    // The first frame runs here, before the callers' timed loops, so one-time work for new
    // behaviours is not measured.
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

// The ends of a chain of eight nodes. The leaf's world matrix is read either as cached or after the
// root has moved, which recomposes all eight.
std::pair<Ref<Node>, Ref<Node>> StartWithChain() {
    Start({.clock = {.frameSeconds = 1.0 / 30}});
    const Ref<Node> root = Node::Create();
    Ref<Node> leaf = root;
    // Counts from 1 because the root is the first of the eight: seven children follow, each offset
    // by kUp from its parent, which puts the leaf 7 * kUp from the root.
    for (int depth = 1; depth < 8; ++depth) {
        const Ref<Node> child = Node::Create();
        child->SetParent(leaf);
        child->SetLocalPosition(kUp);
        leaf = child;
    }
    return {root, leaf};
}

void Frame_WorldPositionCached(benchmark::State& state) {
    const auto [root, leaf] = StartWithChain();
    for (auto _ : state) benchmark::DoNotOptimize(leaf->Position());
    Stop();
}
BENCHMARK(Frame_WorldPositionCached);

void Frame_WorldPositionAfterTheRootMoved(benchmark::State& state) {
    const auto [root, leaf] = StartWithChain();
    for (auto _ : state) {
        // The move belongs in every pass: done once before the loop, only the first read would
        // recompose the chain and the rest would measure the cache.
        root->SetLocalPosition(root->LocalPosition() + kRight);
        benchmark::DoNotOptimize(leaf->Position());
    }
    Stop();
}
BENCHMARK(Frame_WorldPositionAfterTheRootMoved);

}  // namespace
}  // namespace engine

/*
 * Times the entity framework: updating a tree of 1,000 to 1,000,000 entities, building and
 * destroying one, and looking up one component. TickBuilder gives the zone and every entity under
 * it the same component and ability, so the number of OnUpdate() calls to make grows with the
 * entity count. Both tree benchmarks call ResetGlobals() after a tree, one of them inside its
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "base/global.h"
#include "entity/entity.h"

namespace diorama {
namespace {

struct Ticks : CSODirtyComponent<int> {};

// Its update is out of line, as an ability's is in its own file, so that each entity costs a call.
struct TickAbility : CSOAbilityComponent {
    [[gnu::noinline]] void OnUpdate() override { ++ticks; }
    int ticks = 0;
};

struct TickBuilder : ICSOBuilder {
    void OnBuild(const Ref<CObject>& cso, const Args&) override {
        cso->AddComp<Ticks>();
        cso->AddAbility<TickAbility>();
    }
};

// A zone of rooms that each hold 99 elements.
Ref<CObject> BuildZone(std::int64_t entities) {
    const auto zone = CSO::Create<TickBuilder>("zone");
    zone->Active(true);
    Ref<CObject> room;
    for (int index = 0; index < entities; ++index) {
        // Index 0 is a room, so `room` is set before an element needs it as parent; 1,000 entities
        // make 10 rooms and 990 elements, the zone not counted.
        const bool isRoom = index % 100 == 0;
        const auto entity = CSO::CreateWithParent<TickBuilder>(isRoom ? zone : room, "element");
        if (isRoom) room = entity;
    }
    return zone;
}

void EntityFrame(benchmark::State& state) {
    BuildZone(state.range());
    // One update runs untimed, which keeps first-update work out of the figures.
    CSO::Update();
    for (auto _ : state) CSO::Update();
    state.SetItemsProcessed(state.iterations() * state.range());
    ResetGlobals();
}
BENCHMARK(EntityFrame)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMicrosecond);

void EntityBuildAndDestroy(benchmark::State& state) {
    for (auto _ : state) {
        BuildZone(state.range())->Destroy();
        ResetGlobals();
    }
}
BENCHMARK(EntityBuildAndDestroy)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

template <int number>
struct Numbered : CSODataComponent<> {};

void EntityGetComp(benchmark::State& state) {
    auto entity = New<CObject>();
    [&]<int... n>(std::integer_sequence<int, n...>) {
        (entity->AddComp<Numbered<n>>(), ...);
    }(std::make_integer_sequence<int, 20>());
    for (auto _ : state) {
        // Makes the compiler assume `entity` may have changed, so the lookup cannot be hoisted out
        // of the loop.
        benchmark::DoNotOptimize(entity);
        benchmark::DoNotOptimize(entity->GetComp<Numbered<19>>().get());
    }
}
BENCHMARK(EntityGetComp);

}  // namespace
}  // namespace diorama

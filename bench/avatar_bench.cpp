/*
 * Times dressing an actor taken from the pool beside building one anew. Both benchmarks go through
 * DressUser, which asks the pool for an actor and runs engine frames until it is ready, so those
 * frames are part of the time.
 */
#include <benchmark/benchmark.h>

#include "avatar/model/actor_pool.h"
#include "sample_engine.h"

namespace diorama {
namespace {

/// With an actor to dress.
struct DressingEngine : SampleEngine {
    // The task is given engine frames to advance in, with no limit on their number.
    static void Finish(const Task<>& task) {
        while (!task.IsDone()) engine::RunFrame();
    }

    /// He differs from a parked actor in seven items, two stickers and his face.
    static Ref<Actor> DressUser() {
        const auto user = asset_user_info::CreateDefaultInfo();
        Equipments& dress = *user->userinfos->dress_data;
        dress.dress[kNormalDress].item = {
            "310000000000000105", "310000000000000205", "310000000000000301", "310000000000000502",
            "310000000000000701", "310000000000000801", "310000000000000902"};
        dress.sticker = {"310000000000001001", "310000000000000811"};
        dress.facial = {"310000000000000931"};
        user->EnsureDressData();

        const auto actor = ActorPool::Instance()->GetActor(user, BusinessType::PersonalRoom);
        Finish(actor->WaitInit());
        return actor;
    }
};

void Avatar_DressPooled(benchmark::State& state) {
    const DressingEngine running;
    running.DressUser();  // A twin, who keeps the assets loaded.
    // Parks one actor before the loop, so the first iteration finds the pool as later ones do.
    running.Finish(ActorPool::Instance()->Release(running.DressUser()));
    for (auto _ : state) {
        const auto actor = running.DressUser();
        // The release is finished untimed, before the next iteration asks for an actor.
        state.PauseTiming();
        running.Finish(ActorPool::Instance()->Release(actor));
        state.ResumeTiming();
    }
}
BENCHMARK(Avatar_DressPooled)->Unit(benchmark::kMillisecond);

void Avatar_BuildNew(benchmark::State& state) {
    const DressingEngine running;
    running.DressUser();
    // Each actor is destroyed instead of released to the pool, and the Destroy call is timed too.
    for (auto _ : state) running.DressUser()->Destroy();
}
BENCHMARK(Avatar_BuildNew)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace diorama

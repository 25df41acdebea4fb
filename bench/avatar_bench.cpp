#include <benchmark/benchmark.h>

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor_pool.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/scene/frame.h"
#include "engine/timeline/animation_layer.h"
#include "engine/timeline/animation_mixer.h"
#include "kit/app_entry.h"
#include "services/assets/asset_loading.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

/// The engine with the sample pack, and no GL context: frames run, but draw nothing.
struct SampleEngine {
    SampleEngine() {
        engine::StartOptions options;
        options.platform.folders.resources = SAMPLE_RESOURCES;
        options.platform.folders.streaming = Path(SAMPLE_RESOURCES).parent_path();
        engine::Start(options);
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
    }
    ~SampleEngine() { engine::Stop(); }

    template <class T>
    static void Finish(const Task<T>& task) {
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
    const SampleEngine running;
    running.DressUser();  // A twin, who keeps the assets loaded.
    running.Finish(ActorPool::Instance()->Release(running.DressUser()));
    for (auto _ : state) {
        const auto actor = running.DressUser();
        state.PauseTiming();
        running.Finish(ActorPool::Instance()->Release(actor));
        state.ResumeTiming();
    }
}
BENCHMARK(Avatar_DressPooled)->Unit(benchmark::kMillisecond);

void Avatar_BuildNew(benchmark::State& state) {
    const SampleEngine running;
    running.DressUser();
    for (auto _ : state) running.DressUser()->Destroy();
}
BENCHMARK(Avatar_BuildNew)->Unit(benchmark::kMillisecond);

/// A frame of 24 avatars that stand, and wave and clap on two masked layers over that. With no GL
/// context nothing is drawn, so this is the animation, the skinning's bone matrices and the rest of
/// the frame's CPU work.
void Avatar_Animate24(benchmark::State& state) {
    const SampleEngine running;
    for (const char* id : {"344953892775342081", "320000000000000201"}) {
        SampleEngine::Finish(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(id));
    }
    auto& wave =
        const_cast<::Asset::Animation&>(*AvatarHelper::GetAnimation("344953892775342081", 0, 0));
    auto& clap =
        const_cast<::Asset::Animation&>(*AvatarHelper::GetAnimation("320000000000000201", 0, 0));
    wave.set_avatar_mask_part("10");  // The left hand,
    clap.set_avatar_mask_part("20");  // and the right.
    const auto options = New<OrmAnimPlayOptions>();
    options->loopCount = -1;

    std::vector<Ref<Actor>> actors;
    for (int index = 0; index < 24; ++index) {
        const auto user = asset_user_info::CreateDefaultInfo();
        user->userinfos->userid = std::to_string(index + 1);
        const auto actor = New<Actor>(user, BusinessType::PersonalRoom);
        SampleEngine::Finish(actor->WaitInit());
        for (const char* id : {"203894894882910209", "344953892775342081", "320000000000000201"}) {
            SampleEngine::Finish(actor->Play(id, options));
        }
        actors.push_back(actor);
    }
    for (int frame = 0; frame < 10; ++frame) {
        AppEntry::Update();
        engine::RunFrame();
    }
    for (auto _ : state) {
        AppEntry::Update();
        engine::RunFrame();
    }
    int layers = 0;  // That play, to show that they all do.
    for (const auto& actor : actors) {
        const auto mixer = actor->GetBody()->GetComponent<engine::AnimationMixer>();
        for (int layer = 0; mixer && layer < mixer->LayerCount(); ++layer) {
            layers += mixer->Layer(layer)->Weight() > 0 && mixer->Layer(layer)->CurrentState();
        }
    }
    state.counters["layers"] = layers;
    for (const auto& actor : actors) actor->Destroy();
}
BENCHMARK(Avatar_Animate24)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "avatar/model/head_look_behaviour.h"
#include "avatar/model/head_look_config.h"
#include "avatar/model/talking_effect.h"
#include "egl/offscreen_context.h"
#include "engine/render/compute_shader.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "features/portraits/bake/bake_animation_helper.h"
#include "library_heap.h"
#include "sample_engine.h"

namespace diorama {
namespace {

/// A 640 x 640 atlas of 5 x 5 cells of 128 pixels, as a 21-frame bake leaves it: a figure of
/// about half the cell in each of the first 21 cells, the last 4 empty.
TrimData BakedAtlas() {
    engine::Image atlas(640, 640);
    std::mt19937 random(3);
    for (int frame = 0; frame < 21; ++frame) {
        const int left = (frame % 5) * 128;
        const int bottom = (4 - frame / 5) * 128;
        const int x0 = 30 + static_cast<int>(random() % 8);
        const int y0 = 10 + static_cast<int>(random() % 8);
        for (int y = y0; y < y0 + 100; ++y)
            for (int x = x0; x < x0 + 60; ++x)
                atlas.At(left + x, bottom + y) = {200, 150, 170, 255};
    }
    return {atlas, 5, 5, 2};
}

class AtlasStage {
public:
    AtlasStage() {
        engine::StartOptions options{.clock = {.frameSeconds = 1.0 / 30}};
        options.platform.folders.cache =
            std::filesystem::temp_directory_path() / "diorama-atlas-bench";
        options.platform.folders.resources = SAMPLE_RESOURCES;
        options.platform.screen = {64, 64};
        engine::Start(options);
    }
    ~AtlasStage() { engine::Stop(); }

private:
    tools::OffscreenContext context_{64, 64};
};

/// Finding the 25 boxes and packing them on the CPU.
void Atlas_TrimCpu(benchmark::State& state) {
    const TrimData data = BakedAtlas();
    for (auto _ : state) {
        const auto boxes = BakeAnimationHelper::FindBoundingBoxes(data.sourceTexture, 5, 5, 2);
        benchmark::DoNotOptimize(BakeAnimationHelper::PackOnCpu(data, boxes));
    }
}
BENCHMARK(Atlas_TrimCpu)->Unit(benchmark::kMillisecond);

/// The same boxes, packed by the kernel: the upload, the dispatch and the read-back.
void Atlas_TrimGpu(benchmark::State& state) {
    AtlasStage stage;
    const TrimData data = BakedAtlas();
    const auto kernel = engine::BuiltInResources().Load<engine::ComputeShader>("BakeAtlasCompute");
    for (auto _ : state) {
        const auto boxes = BakeAnimationHelper::FindBoundingBoxes(data.sourceTexture, 5, 5, 2);
        benchmark::DoNotOptimize(BakeAnimationHelper::PackOnGpu(*kernel, data, boxes));
    }
}
BENCHMARK(Atlas_TrimGpu)->Unit(benchmark::kMillisecond);

/// Avatars in one frame of the look-at and talking benchmarks.
constexpr int kAvatars = 64;

/// Seconds of `frames` frames of the scene as it stands.
double FrameSeconds(int frames) {
    const auto began = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) engine::RunFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / frames;
}

/// Each iteration is one frame of `kAvatars` avatars, timed on the clock. Reports what an avatar
/// adds to a frame over `bareFrame`, the same frame before the behaviours were added, and the
/// library's allocations a frame.
void MeasureAvatarFrames(benchmark::State& state, double bareFrame) {
    const std::int64_t allocationsBefore = bench::CountedHeap().allocations;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bench::LibraryCode library;
        engine::RunFrame();
    }
    const double frame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
        double(state.iterations());
    state.counters["allocations"] =
        benchmark::Counter(double(bench::CountedHeap().allocations - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["bare_frame_us"] = bareFrame * 1e6;
    state.counters["per_avatar_us"] = (frame - bareFrame) * 1e6 / kAvatars;
}

/// The head turned toward a target in front, on each of 64 avatars, while their looks run: the
/// behaviour's late update, which eases the turn along the curve and clamps it.
void Atlas_HeadLookFrame(benchmark::State& state) {
    StartOnSamplePack({.clock = {.frameSeconds = 1.0 / 30}});
    {
        New<HeadLookConfig>()->Init();
        std::vector<Ref<engine::Node>> heads;
        std::vector<std::pair<Ref<engine::Node>, Ref<engine::Node>>> avatars;  // avatar, target
        for (int index = 0; index < kAvatars; ++index) {
            const auto stand = engine::Node::Create("Stand");
            stand->SetPosition({float(index % 8) * 30, 0, float(index / 8) * 30});
            const auto avatar = engine::Node::Create("Avatar", stand);
            const auto bone = engine::Node::Create("Head_M", engine::Node::Create("Spine", avatar));
            bone->SetLocalPosition({0, 1.5f, 0});
            const auto holder = engine::Node::Create("Holder");
            holder->SetPosition(stand->Position() + Vector3(6, 0, 8));
            avatars.emplace_back(avatar, engine::Node::Create("Target", holder));
        }
        const double bareFrame = FrameSeconds(300);
        std::vector<Ref<HeadLookBehaviour>> looks;
        for (const auto& [avatar, target] : avatars) {
            const auto look = avatar->AddComponent<HeadLookBehaviour>();
            look->LookAt(target, -30, 30, 1e6f, 3, -2, 2);  // a look that outlasts the run
            looks.push_back(look);
        }
        const auto allLooking = [&] {
            return std::ranges::all_of(looks, [](const auto& look) { return look->IsLooking(); });
        };
        for (int frame = 0; frame < 600 && !allLooking(); ++frame) engine::RunFrame();
        if (!allLooking()) {
            state.SkipWithError("the looks did not start");
        } else {
            engine::RunFrame();  // the first frame of a look starts its turn
            const bench::HeapCounting counting;
            MeasureAvatarFrames(state, bareFrame);
            if (!allLooking()) state.SkipWithError("a look ended during the run");
        }
    }
    engine::Stop();
}
BENCHMARK(Atlas_HeadLookFrame)->Unit(benchmark::kMicrosecond);

/// The talking mouth on each of 64 avatars, each with a head and two lower levels of detail of
/// 15 shapes: three shapes set on three meshes a frame. Frames are short enough that no effect
/// reaches its five seconds during the run.
void Atlas_TalkingFrame(benchmark::State& state) {
    StartOnSamplePack({.clock = {.frameSeconds = 1e-5}});
    {
        auto data = engine::PrimitiveMesh(engine::PrimitiveType::Quad)->Data();
        for (int shape = 0; shape < 15; ++shape)
            data.blendShapes.push_back({"shape" + std::to_string(shape),
                                        std::vector(data.positions.size(), Vector3(0, 0, 0))});
        const auto mesh = New<engine::Mesh>(data);
        std::vector<Ref<engine::Node>> avatars;
        for (int index = 0; index < kAvatars; ++index) {
            const auto avatar = engine::Node::Create("Avatar");
            for (const char* name : {"head", "head_LOD1", "head_LOD2"})
                engine::Node::Create(name, avatar)
                    ->AddComponent<engine::SkinnedMeshRenderer>()
                    ->mesh = mesh;
            avatars.push_back(avatar);
        }
        const double bareFrame = FrameSeconds(300);
        for (const auto& avatar : avatars) TalkingEffect::AttachEffect(avatar);
        engine::RunFrame();  // the first finds the meshes and records their weights
        const bench::HeapCounting counting;
        MeasureAvatarFrames(state, bareFrame);
        if (!std::ranges::all_of(avatars, [](const auto& avatar) {
                return avatar->template GetComponent<TalkingEffect>() != nullptr;
            }))
            state.SkipWithError("an effect ended during the run");
    }
    engine::Stop();
}
BENCHMARK(Atlas_TalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama

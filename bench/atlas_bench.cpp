#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "egl/offscreen_context.h"
#include "engine/render/compute_shader.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "features/portraits/bake/bake_animation_helper.h"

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

}  // namespace
}  // namespace diorama

/*
 * Times a cold start of the app, from engine start until the start pipeline reports it has
 * started, and counts the frames that takes. Each iteration makes its own storage folder and
 * deletes it off the clock, so the next one again finds nothing stored.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "services/boot/cold_start_pipeline.h"

namespace diorama {
namespace {

/// A host with nothing stored. The start waits for none of its replies, so it gives none.
engine::HostValue QuietHost(std::string_view, std::string_view method,
                            std::span<const engine::HostValue> arguments) {
    // Other calls get their last argument back, so a lookup that passes its default last reads as
    // unset.
    if (method == "enabledLogLevel") return 0;
    return arguments.empty() ? engine::HostValue() : arguments.back();
}

void Boot_FirstColdStart(benchmark::State& state) {
    const Path storage = std::filesystem::temp_directory_path() / "diorama-boot-bench";
    engine::StartOptions options;
    options.platform.folders = {SAMPLE_RESOURCES, Path(SAMPLE_RESOURCES).parent_path(),
                                storage / "files", storage / "cache"};
    options.platform.hostCall = QuietHost;
    options.clock.frameSeconds = 1.0 / 30;

    for (auto _ : state) {
        create_directories(options.platform.folders.persistent);
        engine::Start(options);
        engine::Scene::Load("AppBootScene",
                            engine::BuiltInResources().Load<engine::Node>("Scenes/AppBootScene"));
        int frames = 0;
        // At 1/30 s a frame, the cap of 100 allows about 3.3 s of app time.
        for (; frames < 100 && !ColdStartPipeline::Instance()->Started(); ++frames) {
            engine::RunFrame(false);
        }

        // The engine stops before its storage is removed.
        state.PauseTiming();
        state.counters["frames"] = frames;
        engine::Stop();
        remove_all(storage);
        state.ResumeTiming();
    }
}
BENCHMARK(Boot_FirstColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace diorama

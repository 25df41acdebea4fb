#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include "egl/offscreen_context.h"
#include "engine/render/quality_settings.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/frame.h"
#include "look/custom_shadow.h"
#include "sample_engine.h"

namespace diorama {
namespace {

using namespace engine;

constexpr int kWidth = 720, kHeight = 1280;

/// The showcase's room in daylight, as a zone shows it, at one quality level.
class LitRoom {
public:
    explicit LitRoom(int level) {
        StartOnSamplePack(
            {.platform = {.screen = {kWidth, kHeight}}, .clock = {.frameSeconds = 1.0 / 30}});
        QualitySettings::Get().SetLevel(level);

        const auto camera = Node::Create()->AddComponent<Camera>();
        camera->orthographic = true;
        camera->GetNode()->SetPosition({16.7f, 13, 16.7f});
        camera->GetNode()->SetEulerAngles({30, 225, 0});
        Spawn("showcase/furnished.prefab");
        const auto rig = Spawn("look/lights/daylight.prefab");
        const auto shadows =
            Spawn("look/ShadowController.prefab")->GetComponent<CustomShadowRenderByCamera>();
        DrawFrame();
        shadows->SetLight(rig->GetComponentInChildren<Light>());
        shadows->AddCamera(camera);
        DrawFrame();
    }

    ~LitRoom() { Stop(); }

    /// A probe over the room, of that resolution, which has captured once.
    static Ref<ReflectionProbe> AddProbe(int resolution) {
        const auto probe = Node::Create("Probe")->AddComponent<ReflectionProbe>();
        probe->GetNode()->SetPosition({2, 1.5f, 2});
        probe->size = {4, 3, 4};
        probe->resolution = resolution;
        DrawFrame();
        return probe;
    }

    static void DrawFrame() {
        RunFrame();
        glFinish();
    }

private:
    static Ref<Node> Spawn(const std::string& address) {
        return LoadAssetSyncEx<Node>("Assets/ExportRemote/" + address)->InstantiateSync();
    }

    tools::OffscreenContext context_{kWidth, kHeight};
};

void Look_FrameAtLevel(benchmark::State& state) {
    const LitRoom room(static_cast<int>(state.range()));
    for (auto _ : state) LitRoom::DrawFrame();
}

// A frame in which the probe captures again: its six faces, and then the frame itself.
void Look_ProbeCapture(benchmark::State& state) {
    const LitRoom room(4);
    const Ref<ReflectionProbe> probe = LitRoom::AddProbe(static_cast<int>(state.range()));
    for (auto _ : state) {
        probe->RenderProbe();
        LitRoom::DrawFrame();
    }
}

// A frame whose lit materials reflect the probe that captured before.
void Look_FrameWithProbe(benchmark::State& state) {
    const LitRoom room(4);
    const Ref<ReflectionProbe> probe = LitRoom::AddProbe(128);
    for (auto _ : state) LitRoom::DrawFrame();
}

void Look_ShadowFit(benchmark::State& state) {
    const LitRoom room(4);
    Camera& camera = *Camera::All().front();
    for (auto _ : state) RenderPipeline::Get().beginCameraRendering(camera);
}

// A software rasteriser works on threads of its own, so it is the whole process that is timed.
BENCHMARK(Look_FrameAtLevel)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);
BENCHMARK(Look_ProbeCapture)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(20);
BENCHMARK(Look_FrameWithProbe)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);
BENCHMARK(Look_ShadowFit);

}  // namespace
}  // namespace diorama

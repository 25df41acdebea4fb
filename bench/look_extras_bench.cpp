/*
 * Measures the cost of fur layer balancing, of a furry scene and of screen passes, each on an
 * engine that draws offscreen. Each benchmark makes a Drawn first, builds its scene, runs some
 * frames untimed and then times the loop. The balancer is called directly, with its heap
 * allocations counted, while the other two time whole frames up to the end of the GL work. The
 * benchmark's argument chooses the variant, so a feature's cost is the difference between two
 * runs.
 */
#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/gl/painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/frame.h"
#include "library_heap.h"
#include "look/fur/fur_layer_balancer.h"
#include "look/fur/fur_switchers.h"
#include "look/fur/skinned_shell_based_fur.h"
#include "look/fur/static_shell_based_fur.h"
#include "look/passes/down_sample_screen_blur.h"
#include "look/passes/full_screen_effect_feature.h"
#include "sample_engine.h"

namespace diorama {
namespace {

using namespace engine;

Ref<Node> Spawn(const std::string& address) {
    return LoadAssetSyncEx<Node>("Assets/ExportRemote/" + address)->InstantiateSync();
}

// Waits for GL to finish, so that the drawing falls within the frame that asked for it rather than
// a later one.
void DrawFrame() {
    RunFrame();
    glFinish();
}

/// An engine that draws to an offscreen screen of that size.
class Drawn {
public:
    // The context is a member and so exists before the engine starts in the body.
    Drawn(int width, int height) : context_(width, height) {
        StartOnSamplePack(
            {.platform = {.screen = {width, height}}, .clock = {.frameSeconds = 1.0 / 30}});
    }
    // Stops the engine while the context is still there, as members are destroyed after this body.
    ~Drawn() { Stop(); }

private:
    tools::OffscreenContext context_;
};

// The balancer's frame: the estimates of two cameras, then the counts of 50 furry objects in
// each, as the fur components ask for them.
void Look_Extras_BalancerFrame(benchmark::State& state) {
    const Drawn engine(720, 1280);
    const Ref<Material> fur =
        LoadAssetSyncEx<Material>("Assets/ExportRemote/shaders/look/materials/CushionFur.asset")
            ->AssetObject()
            .Cast<Material>();
    std::vector<Ref<Camera>> cameras;
    for (const float x : {-1.f, 1.f}) {
        cameras.push_back(Node::Create("Camera")->AddComponent<Camera>());
        cameras.back()->GetNode()->SetPosition({x, 4, -12});
        cameras.back()->GetNode()->SetEulerAngles({15, 0, 0});
    }
    std::vector<Ref<MeshRenderer>> renderers;
    for (int index = 0; index < 50; ++index) {
        const Ref<Node> node = CreatePrimitive(PrimitiveType::Sphere);
        // Rows of ten, centred on x: index 37 stands at x = 7 - 4.5 = 2.5 and y = 3.
        node->SetPosition({float(index % 10) - 4.5f, float(index / 10), 0});
        // Inactive while the fur is added, so that the component has its material by the time the
        // object becomes active.
        node->SetActive(false);
        node->AddComponent<StaticShellBasedFur>()->m_Material = fur;
        node->SetActive(true);
        renderers.push_back(node->GetComponent<MeshRenderer>());
    }
    DrawFrame();
    DrawFrame();

    // Made after the context and the first frames, when the driver's code is loaded and can be
    // told apart.
    const bench::HeapCounting counting;
    std::int64_t allocations = 0;
    int layers = 0;
    for (auto _ : state) {
        // These calls do not pass through diorama.h, so the thread has to be marked as inside the
        // library by hand. It ends with each iteration, leaving the benchmark's own loop
        // uncounted.
        const bench::LibraryCode library;
        const auto before = bench::CountedHeap().allocations;
        FurLayerBalancer::BeginFrame(cameras);
        for (const Ref<Camera>& camera : cameras) {
            // Two cameras and 50 renderers make 100 requests an iteration.
            for (const Ref<MeshRenderer>& renderer : renderers) {
                layers += FurLayerBalancer::GetBalancedLayerCount(*camera, fur.get(), *renderer);
            }
        }
        allocations += bench::CountedHeap().allocations - before;
        benchmark::DoNotOptimize(layers);
    }
    state.counters["allocations"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["overdraw"] = *FurLayerBalancer::EstimatedOverdraw(*cameras[0]);
}

// The fur showcase at 720 x 1280, as a phone draws it, with its fur (1) or without (0): frames,
// and draws a frame.
void Look_Extras_FurScene(benchmark::State& state) {
    const Drawn engine(720, 1280);
    const Ref<Node> scene = Spawn("showcase/Fur.scene");
    // Both kinds of fur and the switchers are disabled; the rest of the scene is still drawn, so
    // the two runs differ by the fur.
    if (state.range() == 0) {
        for (const auto& fur : scene->GetComponentsInChildren<SkinnedShellBasedFur>()) {
            fur->SetEnabled(false);
        }
        for (const auto& fur : scene->GetComponentsInChildren<StaticShellBasedFur>()) {
            fur->SetEnabled(false);
        }
        for (const auto& fur : scene->GetComponentsInChildren<StaticFurSwitcherByScene>()) {
            fur->SetEnabled(false);
        }
    }
    for (int frame = 0; frame < 10; ++frame) DrawFrame();
    std::int64_t draws = 0;
    for (auto _ : state) {
        // The painter's count keeps running, so a frame's draws are the difference across it; the
        // counter then averages them over the iterations.
        const auto before = Painter::DrawCount();
        DrawFrame();
        draws += Painter::DrawCount() - before;
    }
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
    // Falls back to zero when there is no estimate for the camera.
    state.counters["overdraw"] = FurLayerBalancer::EstimatedOverdraw(*Camera::Main()).value_or(0);
}

// A frame of 1080 x 1920 without screen passes (0), with the blur at downsample 2 and 2 passes (1),
// and with the full-screen effect (2): the passes cost the difference.
void Look_Extras_ScreenPass(benchmark::State& state) {
    const Drawn engine(1080, 1920);
    const auto camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetNode()->SetPosition({0, 0, -6});
    CreatePrimitive(PrimitiveType::Cube);
    const auto material = [](const char* name) {
        return LoadAssetSyncEx<Material>(
                   std::string("Assets/ExportRemote/shaders/look/materials/") + name)
            ->AssetObject()
            .Cast<Material>();
    };
    // A reference to the pipeline's own list: what is added here is drawn from the next frame on,
    // until it is cleared below.
    auto& features = RenderPipeline::Get().features;
    if (state.range() == 1) {
        const auto blur = New<DownSampleScreenBlur>();
        blur->settings = {
            .blurMaterial = material("ScreenBlur.asset"), .blurPasses = 2, .downsample = 2};
        blur->Create();
        features.push_back(blur);
        ShaderGlobals::Get().SetFloat("_RenderFeatureScrCaptureStatus", 1);
    } else if (state.range() == 2) {
        // Unlike the blur, which has its material in its settings, this effect gets it from a
        // volume in the scene.
        const auto effect = New<FullScreenEffectFeature>();
        effect->Create();
        features.push_back(effect);
        const auto volume = Node::Create("Volume")->AddComponent<Volume>();
        const auto settings = New<FullScreenEffectVolume>();
        settings->effectMaterial.value = material("WhiteOut.asset");
        settings->effectMaterial.value->SetFloat("_intensity", 0.5f);
        volume->profile = {settings};
    }
    // Setting up the passes for the first time is left out of the timing.
    for (int frame = 0; frame < 5; ++frame) DrawFrame();
    for (auto _ : state) DrawFrame();
    // The pipeline and the shader globals are shared, so both are put back for the run with the
    // next argument.
    features.clear();
    ShaderGlobals::Get().SetFloat("_RenderFeatureScrCaptureStatus", 0);
}

// A software rasteriser works on threads of its own, so it is the whole process that is timed.
BENCHMARK(Look_Extras_BalancerFrame)->Unit(benchmark::kMicrosecond);
// Real time decides here, since the rasteriser's threads work in parallel; process time is
// reported beside it.
BENCHMARK(Look_Extras_FurScene)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(30);
BENCHMARK(Look_Extras_ScreenPass)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace
}  // namespace diorama

/*
 * Times snapshots of a small scene of 24 boxes, first as a bare render, read-back and PNG encode,
 * then through the application's own snapshot calls. Three benchmarks share a stage that starts
 * the engine on an offscreen context and stops it again; the last builds its own for a tall
 * screen. Scene setup stays outside the timed loops, so it does not count towards the results.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/frame.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {
namespace {

constexpr int kSide = 1000;

/// A room's worth of boxes in the middle of a 1000 x 1000 picture, on a transparent background.
class SnapshotStage {
public:
    SnapshotStage() {
        const Path cache = std::filesystem::temp_directory_path() / "diorama-snapshot-bench";
        engine::Start({.platform = {.folders = {.cache = cache}, .screen = {kSide, kSide}},
                       .clock = {.frameSeconds = 1.0 / 30}});
        camera = engine::Node::Create()->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6;
        camera->GetNode()->SetEulerAngles({30, -135, 0});
        // Backing off 30 units along its own view direction leaves the camera looking straight at
        // the origin, around which the boxes stand, whatever the angles above are.
        camera->GetNode()->SetPosition(camera->GetNode()->Forward() * -30.f);
        camera->clearFlags = engine::ClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 0);
        // The benchmarks take each picture by an explicit render or snapshot call, so the camera
        // need not draw by itself.
        camera->SetEnabled(false);
        engine::Node::Create()->AddComponent<engine::Light>()->GetNode()->SetEulerAngles(
            {50, -30, 0});
        engine::QualitySettings::Get().Pipeline().mainLightCastShadows = false;
        for (int i = 0; i < 24; ++i) {
            const auto box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
            // Six columns, four levels and four depths. Box 7 has i % 6 = 1, i / 6 = 1 and i % 4 =
            // 3, so it stands at (-1.5, 0.5, 1.5). The divisions are on integers, so the level
            // rises only after every sixth box.
            box->SetPosition({float(i % 6) - 2.5f, float(i / 6) * 0.5f, float(i % 4) - 1.5f});
            box->SetLocalScale(Vector3(0.8f));
        }
    }

    ~SnapshotStage() {
        // The reference is dropped while the engine still runs, as the member itself would outlive
        // Stop().
        camera = nullptr;
        engine::Stop();
    }

    Ref<engine::Camera> camera;

private:
    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // context is there from before engine::Start until after engine::Stop.
    tools::OffscreenContext context_{kSide, kSide};
};

/// What a snapshot cannot do without: render, read back and encode as PNG.
void Snapshot_BareRenderReadPng(benchmark::State& state) {
    SnapshotStage stage;
    for (auto _ : state) {
        const auto target = engine::RenderTexture::GetTemporary(kSide, kSide);
        stage.camera->targetTexture = target;
        stage.camera->Render();
        engine::Image image = target->ReadPixels();
        // PNG stores straight alpha, so colours blended onto the transparent background are
        // divided by their alpha before encoding.
        image.Unpremultiply();
        benchmark::DoNotOptimize(image.EncodePng());
        // Otherwise the camera would still point at this pass's temporary target after the pass
        // ends.
        stage.camera->targetTexture = nullptr;
    }
}
// Process CPU time also counts the work of other threads, which the main thread's time alone would
// miss.
BENCHMARK(Snapshot_BareRenderReadPng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The same, cropped to the content and written with its trailer.
void Snapshot_CroppedAndWritten(benchmark::State& state) {
    SnapshotStage stage;
    ImageRequest request = ImageRequest::CreateSpaceSnapshot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(stage.camera, request));
    }
}
BENCHMARK(Snapshot_CroppedAndWritten)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The four opaque examine views that the host's report asks for, each written whole as a JPEG.
void Snapshot_FourExamineViews(benchmark::State& state) {
    SnapshotStage stage;
    ImageRequest request;
    request.Width = request.Height = kSide;
    for (auto _ : state) {
        // One iteration takes all four views, so the reported time is for the set, not for one
        // picture.
        for (const char* view : {"Left", "Over", "Right", "Positive"}) {
            request.SaveImgName = std::string("RoomExamine_") + view + "LookView";
            benchmark::DoNotOptimize(
                SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(stage.camera, request));
        }
    }
}
BENCHMARK(Snapshot_FourExamineViews)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The moment photo on a 1080 x 2340 screen: the whole screen rendered, the square of its width
/// cut above the middle, kept as a texture and written.
void Snapshot_Moment1080x2340(benchmark::State& state) {
    constexpr int kWidth = 1080, kHeight = 2340;
    const Path cache = std::filesystem::temp_directory_path() / "diorama-moment-bench";
    tools::OffscreenContext context(kWidth, kHeight);
    engine::Start({.platform = {.folders = {.cache = cache}, .screen = {kWidth, kHeight}},
                   .clock = {.frameSeconds = 1.0 / 30}});
    {
        // This inner block ends before engine::Stop, so the camera's reference is gone by then.
        // The context above is declared outside it and lasts until the function returns.
        const auto camera = engine::Node::Create()->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 9;
        camera->GetNode()->SetEulerAngles({30, -135, 0});
        camera->GetNode()->SetPosition(camera->GetNode()->Forward() * -30.f);
        camera->SetEnabled(false);
        engine::Node::Create()->AddComponent<engine::Light>()->GetNode()->SetEulerAngles(
            {50, -30, 0});
        for (int i = 0; i < 24; ++i) {
            const auto box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
            box->SetPosition({float(i % 6) - 2.5f, float(i / 6) * 0.5f, float(i % 4) - 1.5f});
        }
        ImageRequest request;
        request.Width = request.Height = kWidth;
        request.PaddingBottom = 86;  // 60 canvas units at 1.44 pixels each
        request.SaveImgName = "SpaceSnapMonent_0.png";
        for (auto _ : state) {
            auto result =
                SnapshotUtility::BeginSnapshotWithTexture<SnapShotScreenCenter>(camera, request);
            if (!result) {
                // After SkipWithError the loop must be left by hand; the break still reaches
                // engine::Stop below.
                state.SkipWithError("the moment did not render");
                break;
            }
            // Every pass yields a new texture, which is destroyed here so that they do not pile up
            // over the run.
            result->ScreenShotTexture2D->Destroy();
        }
    }
    engine::Stop();
}
BENCHMARK(Snapshot_Moment1080x2340)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace diorama

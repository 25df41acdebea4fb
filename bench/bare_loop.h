#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app_frames.h"
#include "engine/render/gl/program.h"
#include "engine/render/property_block.h"
#include "engine/render/render_pass.h"

namespace diorama::bench {

/// The draw items that a camera that fills the screen drew in its last frame, as they came out
/// of its sorted list: each mesh range with its place, one draw each, skinned meshes in their
/// bind pose, and none of the engine's shading, shadows, state or overlay. It records while it is
/// among the pipeline's features (`Recording`).
class BareItems : public engine::RendererFeature {
public:
    struct Item {
        Ref<engine::Mesh> mesh;
        engine::SubMesh range;
        engine::Matrix4 toWorld;
        engine::Vector4 color;
    };

    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                         engine::Camera& camera) override;

    std::vector<Item> items;
    engine::Matrix4 viewProjection;
    engine::PixelRect viewport;
    int framebuffer = 0;
    /// The frames recorded, to tell a frame that drew the camera from one that did not.
    std::int64_t frames = 0;

private:
    struct Recorder;
};

/// Has the pipeline run a `BareItems`' recorder in each frame while it lives.
class Recording {
public:
    explicit Recording(Ref<BareItems> items);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    Ref<BareItems> items_;
};

/// Draws the items in one loop with a plain lit program, into the framebuffer and viewport they
/// were drawn to, and finishes.
class BareLoop {
public:
    explicit BareLoop(const BareItems& items);

    void Draw();
    std::int64_t Triangles() const;

private:
    const BareItems& items_;
    engine::Program program_;
    engine::PropertyBlock view_;
};

/// Runs frames until the camera that fills the screen has drawn `frames` frames in a row from one
/// place, and returns how many frames that took; throws when `kPatience` frames have not done it.
/// A still-camera case measures from then on, not while the camera eases into its framing.
int SettleCamera(BenchPhone& app, int frames = 30);

/// Each iteration is one frame of the app, drawn and finished, and then the bare loop of the draw
/// items of the frame before the first, each on the clock, so that both meet the same load; the
/// iteration's time is the app's frame. Reports the app's frame rate and draw counts as
/// `DrawCounts` does, "all_threads_ms" and "main_thread_ms", the app's frame's CPU time of all
/// threads and of the main thread alone, "bare_ms" and "bare_all_threads_ms", the bare loop's
/// clock and CPU time of all threads, and "ratio" and "cpu_ratio", the app's frames over the bare
/// loop's.
void MeasureBesideBareLoop(benchmark::State& state, BenchPhone& app);

}  // namespace diorama::bench

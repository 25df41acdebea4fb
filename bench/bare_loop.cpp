/*
 * Records what a full-screen camera drew in one frame and draws the same meshes again in a minimal
 * GL loop, so that the app's frame can be timed beside it. While a Recording lives, its BareItems
 * is among the pipeline's features and adds a Recorder pass, which refills the items, matrix,
 * viewport and framebuffer. MeasureBesideBareLoop records one frame, ends the recording, then
 * alternates app frames with bare draws. SettleCamera uses the same recorder just for its matrix
 * and frame count.
 */
#include "bare_loop.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_pipeline.h"

namespace diorama::bench {
namespace {

const engine::PropertyId kBaseColor = "_BaseColor";

/// The lit program of a bare loop: a colour, one light from above and an ambient term.
constexpr const char* kBareProgram = R"(
uniform mat4 _ViewProjection;
uniform mat4 _ObjectToWorld;
uniform vec4 _BaseColor;
#ifdef VERTEX
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
out vec3 vNormal;
void main() {
    vNormal = mat3(_ObjectToWorld) * inNormal;
    gl_Position = _ViewProjection * (_ObjectToWorld * vec4(inPosition, 1.0));
}
#else
in vec3 vNormal;
layout(location = 0) out vec4 outColor;
void main() {
    float light = 0.45 + 0.55 * max(dot(normalize(vNormal), vec3(0.3, 0.8, -0.5)), 0.0);
    outColor = vec4(_BaseColor.rgb * light, 1.0);
}
#endif
)";

// Reads the program bound at the moment, so it must be called straight after the Use of the one
// wanted.
GLuint CurrentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return GLuint(program);
}

}  // namespace

struct BareItems::Recorder : engine::RenderPass {
    explicit Recorder(BareItems& into) : into(into) { event = engine::PassEvent::AfterRendering; }

    void Execute(engine::RenderContext& context) override {
        const engine::Camera& camera = *context.GetCamera();
        // Each recording starts afresh; if several cameras qualify in a frame, the last one's
        // items remain.
        into.items.clear();
        for (const engine::DrawList::Entry& entry : context.List()->Entries()) {
            const engine::DrawItem& item = *entry.item;
            // Leaves out what the camera does not see and items whose submesh index lies past the
            // mesh's last one.
            if (!entry.inView || item.subMesh >= item.mesh->SubMeshCount()) continue;
            into.items.push_back({item.mesh, item.mesh->GetSubMesh(item.subMesh),
                                  item.objectToWorld, item.material->GetVector(kBaseColor)});
        }
        // Applies the world-to-camera matrix first, then the projection, matching the column
        // vectors of the bare program.
        into.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        into.viewport = camera.PixelArea();
        // Keeps the target bound at this point of the frame, for BareLoop to draw into later.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into.framebuffer);
        // SettleCamera tells by this number whether a frame was recorded at all.
        ++into.frames;
    }

    BareItems& into;
};

void BareItems::AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                                engine::Camera& camera) {
    // Cameras that draw into a texture or cover only part of the screen get no recorder.
    if (camera.targetTexture || camera.rect != engine::Rect{0, 0, 1, 1}) return;
    passes.push_back(New<Recorder>(*this));
}

Recording::Recording(Ref<BareItems> items) : items_(std::move(items)) {
    engine::RenderPipeline::Get().features.emplace_back(items_);
}

Recording::~Recording() {
    // Removes the feature by identity, so other features, and other recordings with their own
    // items, stay.
    std::erase_if(engine::RenderPipeline::Get().features,
                  [&](const auto& feature) { return feature.get() == items_.get(); });
}

BareLoop::BareLoop(const BareItems& items)
    : items_(items), program_(engine::Program::Kind::Drawing, kBareProgram) {
    // The matrix is taken once, here; recording into the same items later would not move this
    // loop's view.
    view_.SetMatrix("_ViewProjection", items.viewProjection);
}

void BareLoop::Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, items_.framebuffer);
    const engine::PixelRect& area = items_.viewport;
    glViewport(area.x, area.y, area.width, area.height);
    // The app's frame may leave any GL state behind, so what the loop relies on is set on every
    // draw. The scissor test and the write masks also limit glClear, and so are set before it.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glClearColor(0.9f, 0.85f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const engine::PropertyBlock* sources[] = {&view_};
    program_.Use(sources);
    const int toWorld = program_.PerDraw().objectToWorld;
    // Looked up after Use, because CurrentProgram asks GL for the bound program.
    const GLint color = glGetUniformLocation(CurrentProgram(), "_BaseColor");
    for (const BareItems::Item& item : items_.items) {
        glUniformMatrix4fv(toWorld, 1, GL_FALSE, &item.toWorld[0].x);
        glUniform4fv(color, 1, &item.color.x);
        item.mesh->Bind();
        // GL takes the offset in bytes: a first index of 300 becomes 1200 with 4-byte indices.
        glDrawElements(GL_TRIANGLES, GLsizei(item.range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(item.range.firstIndex * sizeof(GLuint)));
    }
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
    // Waits for the drawing as OffscreenDisplay::EndFrame does, so the bare time includes the
    // rasterising.
    glFinish();
}

std::int64_t BareLoop::Triangles() const {
    std::int64_t triangles = 0;
    for (const BareItems::Item& item : items_.items) triangles += item.range.indexCount / 3;
    return triangles;
}

int SettleCamera(BenchPhone& app, int frames) {
    const auto recorded = New<BareItems>();
    const BareItems& seen = *recorded;
    // Its destructor takes the recorder out again even when RunUntil throws.
    const Recording recording(recorded);
    engine::Matrix4 place;
    std::int64_t counted = 0;
    int held = 0;
    return app.RunUntil(
        [&] {
            // A frame that did not draw the camera neither holds nor breaks the count.
            if (std::exchange(counted, seen.frames) == seen.frames) return false;
            // exchange hands back the previous matrix while storing the new one. With `frames` at
            // 3, the matrices A, B, B, B, B bring `held` to 0 at the first B and to 3 at the
            // fourth, which ends the wait; any change starts the count over.
            held = seen.viewProjection == std::exchange(place, seen.viewProjection) ? held + 1 : 0;
            return held >= frames;
        },
        "the camera's coming to rest");
}

void MeasureBesideBareLoop(benchmark::State& state, BenchPhone& app) {
    const auto recorded = New<BareItems>();
    const BareItems& items = *recorded;
    {
        // Scoped to a single frame, so the recorder's own work is not in the timed ones. That
        // frame must draw the camera, or the bare loop has nothing to draw.
        const Recording recording(recorded);
        app.Session().RunFrame();
    }
    BareLoop bare(items);
    bare.Draw();  // Makes the program before the first timed draw.

    const DrawCounts counts;
    double appSeconds = 0, bareSeconds = 0, appCpu = 0, appMainCpu = 0, bareCpu = 0;
    for (auto _ : state) {
        const auto frameBegan = std::chrono::steady_clock::now();
        const double frameCpu = ProcessSeconds();
        const double frameMainCpu = MainThreadSeconds();
        app.Session().RunFrame();
        // Taken before the CPU clocks are read again, which keeps those calls out of the frame's
        // time.
        const double frame = SecondsSince(frameBegan);
        // Only the app's frame counts as the iteration's time; the bare draw below is summed
        // separately.
        state.SetIterationTime(frame);
        appSeconds += frame;
        appCpu += ProcessSeconds() - frameCpu;
        appMainCpu += MainThreadSeconds() - frameMainCpu;

        const auto began = std::chrono::steady_clock::now();
        const double cpu = ProcessSeconds();
        bare.Draw();
        bareSeconds += SecondsSince(began);
        bareCpu += ProcessSeconds() - cpu;
    }
    counts.Report(state);
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / appSeconds;
    // Replaces the value Report has just set, which also includes the bare draws' CPU time, so
    // this must come after Report.
    state.counters["all_threads_ms"] = appCpu * 1000 / frames;
    state.counters["main_thread_ms"] = appMainCpu * 1000 / frames;
    state.counters["bare_draws"] = static_cast<double>(items.items.size());
    state.counters["bare_triangles"] = static_cast<double>(bare.Triangles());
    state.counters["bare_ms"] = bareSeconds * 1000 / frames;
    state.counters["bare_all_threads_ms"] = bareCpu * 1000 / frames;
    // App frames of 12 ms beside bare draws of 4 ms give 3.
    state.counters["ratio"] = appSeconds / bareSeconds;
    state.counters["cpu_ratio"] = appCpu / bareCpu;
}

}  // namespace diorama::bench

/*
 * Times frames of a fixed scene drawn into an offscreen GL context, once through the engine and
 * once through a hand-written GL loop over the same meshes. Each benchmark function builds its own
 * Room, whose constructor starts the engine and whose destructor stops it. A configure function
 * may then alter the renderers or the pipeline settings, which are reached through a global
 * object, so it has to run after the Room exists. One frame is drawn untimed before the timed loop
 * starts.
 */
#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kColumns = 10, kRows = 20;

/// A ring of 500 triangles.
Ref<Mesh> MakeProp() {
    // 25 steps around times 10 across give 250 quads of two triangles each.
    constexpr std::uint32_t kAround = 25, kAcross = 10;
    MeshData data;
    for (std::uint32_t i = 0; i < kAround; ++i) {
        for (std::uint32_t j = 0; j < kAcross; ++j) {
            // A point on the tube's circle of radius 0.2, which is then pushed out by 0.3 and
            // turned about the up axis.
            const Vector3 section = AngleAxis(360.f * j / kAcross, kForward) * kRight * 0.2f;
            data.positions.push_back(AngleAxis(360.f * i / kAround, kUp) *
                                     (section + kRight * 0.3f));
            // Both indices wrap, so the last quads join the first vertices without duplicates: for
            // i = 24 and j = 9, at(1, 1) is 0.
            const auto at = [&](auto di, auto dj) {
                return (i + di) % kAround * kAcross + (j + dj) % kAcross;
            };
            data.indices.insert(data.indices.end(),
                                {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)});
        }
    }
    data.RecalculateNormals();
    return New<Mesh>(std::move(data));
}

/// 200 props, each with a mesh and a material of its own, on a floor that fills the screen.
class Room {
public:
    Room() {
        Start({.platform = {.screen = {kWidth, kHeight}}, .clock = {.frameSeconds = 1.0 / 30}});
        const auto camera = Node::Create()->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 9;
        camera->GetNode()->SetEulerAngles({55, 0, 0});
        // Backs the camera off along its own line of sight, which keeps the origin in the middle
        // of the view.
        camera->GetNode()->SetPosition(camera->GetNode()->Forward() * -20.f);
        Node::Create()->AddComponent<Light>()->GetNode()->SetEulerAngles({50, -30, 0});
        // Shadows start switched off; the two shadow cases turn them on afterwards.
        QualitySettings::Get().Pipeline().mainLightCastShadows = false;

        for (int index = 0; index < kColumns * kRows; ++index) {
            // Centres the grid on the origin: index 37 stands at x = 2.5, z = -6.5.
            Add(MakeProp(), {index % kColumns - 4.5f, 0.5f, index / kColumns - 9.5f}, Vector3(1));
        }
        // The floor goes in last, which the next line and Instanced rely on.
        Add(PrimitiveMesh(PrimitiveType::Cube), {}, {11, 0.1f, 23});
        renderers.back()->shadowCastingMode = ShadowCastingMode::Off;
    }

    ~Room() {
        // Drops these references before the engine stops. The GL context is a member, so it
        // outlives this whole body.
        renderers.clear();
        Stop();
    }

    static void DrawFrame() {
        RunFrame();
        // Waits for GL to complete the frame, so that its drawing falls within the iteration that
        // issued it.
        glFinish();
    }

    std::vector<Ref<MeshRenderer>> renderers;

private:
    void Add(Ref<Mesh> mesh, const Vector3& position, const Vector3& scale) {
        const auto renderer = Node::Create()->AddComponent<MeshRenderer>();
        renderer->GetNode()->SetPosition(position);
        renderer->GetNode()->SetLocalScale(scale);
        renderer->mesh = std::move(mesh);
        renderer->sharedMaterials = {New<Material>()};
        // The hue follows the number of renderers added so far and repeats after 16: prop 17 gets
        // 1/16, like prop 1.
        renderer->SharedMaterial()->SetMainColor(
            Color::FromHsv({float(renderers.size() % 16) / 16, 0.3f, 1}));
        renderers.push_back(renderer);
    }

    tools::OffscreenContext context_{kWidth, kHeight};
};

void Render_Props(benchmark::State& state, void (*configure)(Room&, PipelineSettings&)) {
    Room room;
    configure(room, QualitySettings::Get().Pipeline());
    Room::DrawFrame();
    for (auto _ : state) Room::DrawFrame();
}

/// The same meshes and program, with the state and uniforms that one frame of the engine leaves.
void Render_BareLoop(benchmark::State& state) {
    Room room;
    // Leaves a program current for the query below.
    Room::DrawFrame();
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint placement = glGetUniformLocation(program, "_ObjectToWorld");
    const GLint color = glGetUniformLocation(program, "_BaseColor");
    glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (const Ref<MeshRenderer>& renderer : room.renderers) {
            // Counts on the main colour being the material's first property value.
            const Vector4& tint = renderer->sharedMaterials[0]->properties.Values()[0].vector;
            glUniformMatrix4fv(placement, 1, GL_FALSE, &renderer->GetNode()->LocalToWorld()[0].x);
            glUniform4fv(color, 1, &tint.x);
            renderer->mesh->Bind();
            // The null pointer is an offset of zero into the index buffer that Bind has to leave
            // bound.
            glDrawElements(GL_TRIANGLES, renderer->mesh->Data().indices.size(), GL_UNSIGNED_INT,
                           nullptr);
        }
        glFinish();
    }
}

void Plain(Room&, PipelineSettings&) {}

// Gives props 1 to 199 the mesh and material of prop 0, so they all take its colour too; the floor
// at index 200 keeps its own.
void Instanced(Room& room, PipelineSettings&) {
    for (int index = 1; index < kColumns * kRows; ++index) {
        room.renderers[index]->mesh = room.renderers[0]->mesh;
        room.renderers[index]->sharedMaterials = room.renderers[0]->sharedMaterials;
    }
}

void HardShadows(Room&, PipelineSettings& settings) {
    settings.mainLightCastShadows = true;
    settings.softShadows = false;
}

// Leaves softShadows at the value the pipeline already has.
void SoftShadows(Room&, PipelineSettings& settings) {
    settings.mainLightCastShadows = true;
}

void Scaled(Room&, PipelineSettings& settings) {
    settings.renderScale = 0.8f;
}

void Multisampled(Room&, PipelineSettings& settings) {
    settings.msaaSampleCount = 4;
}

// A software rasteriser works on threads of its own, so it is the whole process that is timed.
void WholeProcess(benchmark::internal::Benchmark* run) {
    // The fixed count makes each case average over the same 40 frames.
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(40);
}

BENCHMARK(Render_BareLoop)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, Plain, Plain)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, Instanced, Instanced)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, HardShadows, HardShadows)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, SoftShadows, SoftShadows)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, Scaled, Scaled)->Apply(WholeProcess);
BENCHMARK_CAPTURE(Render_Props, Multisampled, Multisampled)->Apply(WholeProcess);

}  // namespace
}  // namespace engine

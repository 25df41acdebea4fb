/*
 * Draws copies of a quad whose corners the shader fetches from a storage buffer, and checks the
 * pixels, the number of draws and the queue of pending ones. The fixture's listener queues one
 * procedural draw each time its own camera begins to render, reading the members at that moment,
 * so tests steer it by changing `instances`. A queued draw belongs to one camera and one frame and
 * has to be asked for again.
 */
#include "engine/render/procedural_draws.h"

#include "engine/render/gl/painter.h"
#include "engine/render/render_pipeline.h"
#include "stage.h"

namespace engine {
namespace {

/// Copy i of a square whose corners come from a storage block, moved 3 units right each time.
constexpr std::string_view kShelled = R"({"name": "Test/FromBuffer"}
---
#include "common.glsl"
#ifdef VERTEX
layout(std430, binding = 1) readonly buffer _Corners { float corners[]; };
uniform int _CornerStride;
uniform mat4 _ObjectToWorld;
void main() {
    int at = gl_VertexID * (_CornerStride / 4);
    vec3 corner = vec3(corners[at], corners[at + 1], corners[at + 2]);
    corner.x += 3.0 * float(gl_InstanceID);
    gl_Position = _ViewProjection * (_ObjectToWorld * vec4(corner, 1.0));
}
#endif
#ifdef FRAGMENT
void main() { outColor = vec4(1.0, 0.0, 0.0, 1.0); }
#endif
)";

class ProceduralDrawsTest : public Stage {
protected:
    ProceduralDrawsTest() {
        // Drawn at the first camera only, for as long as the test wants.
        listening_ = RenderPipeline::Get().beginCameraRendering.Connect([this](Camera& drawing) {
            // The event comes for each camera, so the others are turned away here; no instances
            // means that the test wants nothing drawn.
            if (&drawing != camera.get() || instances == 0) return;
            Graphics::DrawProceduralIndexed(material, Bounds({0, 0, 0}, Vector3(20)),
                                            MeshTopology::Triangles, indices, indices->Count(),
                                            instances, *camera, &properties, {});
        });
        properties.SetBuffer("_Corners", quad->GetVertexBuffer(0));
        // The stride is in bytes. The shader divides it by 4 to step through the block as floats,
        // taking the first three of each vertex as its position.
        properties.SetInteger("_CornerStride", quad->GetVertexBufferStride(0));
        // Starting 3 units to the left puts copies 0, 1 and 2 at x = -3, 0 and 3.
        properties.SetMatrix("_ObjectToWorld", glm::translate(Matrix4(1), {-3, 0, 0}));
    }

    // The mesh is a copy of its own, so disposing of its index buffer leaves the shared primitive
    // alone. It must be declared before `indices`, which is initialised from it.
    Ref<Mesh> quad = New<Mesh>(PrimitiveMesh(PrimitiveType::Quad)->Data());
    Ref<GraphicsBuffer> indices = quad->GetIndexBuffer();
    Ref<Material> material = New<Material>(New<Shader>(kShelled));
    PropertyBlock properties;
    int instances = 3;

private:
    Connection listening_;
};

TEST_F(ProceduralDrawsTest, CopiesOfIndexedVerticesComeFromBuffersInOneDraw) {
    // A frame ahead of the count, so that work done once is not measured.
    RunFrames();
    const auto draws = Painter::DrawCount();
    const Image screen = DrawFrame();
    EXPECT_EQ(Painter::DrawCount() - draws, 1);
    for (const float x : {-3.f, 0.f, 3.f}) {
        const Vector2Int pixel = camera->WorldToScreenPoint({x, 0, 0});
        EXPECT_EQ(screen.At(pixel.x, pixel.y), kRed) << x;
    }
    // The copies are one unit wide, so the one at 0 ends at 0.5 and the next begins at 2.5; 1.5
    // falls in the gap.
    const Vector2Int between = camera->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_EQ(screen.At(between.x, between.y), kBlack);
}

TEST_F(ProceduralDrawsTest, ADrawIsForOneCameraAndOneFrame) {
    const auto other = Node::Create("Other")->AddComponent<Camera>();
    other->depth = 1;
    other->clearFlags = ClearFlags::SolidColor;
    other->backgroundColor = Color::Black();
    other->GetNode()->SetPosition({0, 0, -10});
    other->orthographic = true;
    other->orthographicSize = 4;
    EXPECT_EQ(Drawn(), kBlack);  // The other camera draws last, and is given nothing.

    other->GetNode()->Destroy();
    EXPECT_EQ(Drawn(), kRed);
    // Nothing is queued from here on, so a draw left over from the frame before would still show
    // as red.
    instances = 0;
    EXPECT_EQ(Drawn(), kBlack);
    EXPECT_EQ(Graphics::PendingCount(), 0);
}

TEST_F(ProceduralDrawsTest, WhatCannotBeDrawnIsNotQueued) {
    instances = 0;
    Graphics::DrawProceduralIndexed(material, {}, MeshTopology::Triangles, indices, 6, 0, *camera,
                                    &properties, {});
    // The second call is sound in its counts, 6 indices and 2 instances, so the disposed buffer is
    // the one reason to refuse it.
    indices->Dispose();
    Graphics::DrawProceduralIndexed(material, {}, MeshTopology::Triangles, indices, 6, 2, *camera,
                                    &properties, {});
    EXPECT_EQ(Graphics::PendingCount(), 0);
}

}  // namespace
}  // namespace engine

#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "look/fur/static_shell_based_fur.h"
#include "support/gl/gl_test.h"

namespace diorama {

/// Shells that add a little red each, from the mesh (Static) or from buffers (Skinned), with a
/// fur length to count by.
constexpr std::string_view kStaticShells = R"({"name": "Test/StaticShells",
 "properties": {"_FurLength": 0.1, "_InitLength": 0.1},
 "passes": [{"blend": "Additive", "depthTest": "Disabled"}]}
---
#include "vertex.glsl"
#ifdef VERTEX
void main() { gl_Position = ToClip(WorldVertex().position); }
#endif
#ifdef FRAGMENT
void main() { outColor = vec4(0.05, 0.0, 0.0, 1.0); }
#endif
)";

/// A perspective camera at the origin that looks along +z, 60 degrees high.
class FurStage : public test::GlTest {
protected:
    explicit FurStage(int width = 64, int height = 64) : GlTest(width, height) {
        camera->clearFlags = engine::ClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
    }

    static Ref<engine::Material> FromSource(std::string_view source) {
        return New<engine::Material>(New<engine::Shader>(source));
    }

    /// A cube `size` wide at `at`, with fur.
    Ref<StaticShellBasedFur> FurryCube(Vector3 at, float size = 2) {
        const Ref<engine::Node> node = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        node->SetPosition(at);
        node->SetLocalScale(Vector3(size));
        node->SetActive(false);
        const auto fur = node->AddComponent<StaticShellBasedFur>();
        fur->m_Material = FromSource(kStaticShells);
        node->SetActive(true);
        return fur;
    }

    Ref<engine::Camera> camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
};

}  // namespace diorama

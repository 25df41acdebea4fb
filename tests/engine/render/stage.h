/*
 * Sets up a small scene for render tests: an orthographic camera on a black background, unlit
 * squares to put before it, and a way to read back the colour over a point of the world. A test
 * places its squares, calls Drawn and compares the answer with the colour constants below. A call
 * to Drawn renders a frame of its own, so what was changed between two calls shows in the second.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/gl/gl_test.h"

namespace engine {

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

/// A camera that looks along +z at the square from -4 to 4, over black.
class Stage : public test::GlTest {
protected:
    // The member initialiser of camera has run by the time this body starts, so the camera can be
    // placed here.
    Stage() {
        camera->GetNode()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 4;
        camera->backgroundColor = Color::Black();
    }

    static Ref<Material> Unlit(Color32 color, SurfaceType surface = SurfaceType::FromShader) {
        const auto material = New<Material>(Shader::Find("Unlit"));
        material->SetMainColor(color.ToColor());
        material->surface = surface;
        return material;
    }

    static Ref<MeshRenderer> Square(Ref<Material> material, Vector3 position = {}, float side = 2) {
        const Ref<Node> node = CreatePrimitive(PrimitiveType::Quad);
        node->SetPosition(position);
        node->SetLocalScale(Vector3(side));
        const auto renderer = node->GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    /// Draws a frame, and gives the colour over a point of the world.
    Color32 Drawn(float x = 0, float y = 0, float z = 0) {
        // The projected point becomes whole pixel coordinates, so a point on the very edge of a
        // square may read either side of it.
        const Vector2Int pixel = camera->WorldToScreenPoint({x, y, z});
        return DrawFrame().At(pixel.x, pixel.y);
    }

    void WriteResource(const std::string& file, std::string_view bytes) {
        WriteFileAtomically(options.platform.folders.resources / file, bytes);
    }

    Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
};

}  // namespace engine

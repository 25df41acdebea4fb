/*
 * Gives the render feature tests one small scene whose pixels are easy to work out, and cleans the
 * shared pipeline after them. A test adds its feature to RenderPipeline, places squares if it
 * needs them, and reads the middle pixel.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_pipeline.h"
#include "support/gl/gl_test.h"

namespace diorama {

/// A camera over black that looks along +z at a square 2 units wide, 8 pixels a unit.
class FeatureStage : public test::GlTest {
protected:
    // The camera already exists here, as member initializers run before this body. A half height
    // of 4 units makes 8 units over 64 pixels.
    FeatureStage() {
        camera->GetNode()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 4;
        camera->clearFlags = engine::ClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
    }

    // The pipeline outlives the fixture, so a feature left in it would also run in the next test.
    ~FeatureStage() override { engine::RenderPipeline::Get().features.clear(); }

    static Ref<engine::Material> FromSource(std::string_view source) {
        return New<engine::Material>(New<engine::Shader>(source));
    }

    // At the origin it covers pixels 24 to 40 both ways.
    static Ref<engine::MeshRenderer> Square(Ref<engine::Material> material, Vector3 at = {}) {
        const Ref<engine::Node> node = engine::CreatePrimitive(engine::PrimitiveType::Quad);
        node->SetPosition(at);
        node->SetLocalScale(Vector3(2));
        const auto renderer = node->GetComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Draws a new frame at each call, so the features run again.
    engine::Color32 Centre() { return DrawFrame().At(32, 32); }

    Ref<engine::Camera> camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
};

}  // namespace diorama

#pragma once

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

/// A particle's quad faces the camera, does so while lying along its velocity, or lies flat.
BOOST_DEFINE_ENUM_CLASS(ParticleRenderMode, Billboard, Stretched, Horizontal)

/// Draws the particles of the ParticleSystem on its node, oldest first, as one mesh of quads. With
/// no material they are soft discs of the shader "Particle".
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    Bounds WorldBounds() const override;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 4;  ///< A stretched particle's length over its width.
    /// Whether the particles may be drawn as instances of one quad, on a device that can.
    bool enableGPUInstancing = true;

    FIELDS(renderMode, lengthScale, enableGPUInstancing, (Renderer))

private:
    void Collect(DrawList& list, const Bounds& bounds) override;
    void AddQuads(ParticleSystem& system, const Matrix4& cameraToWorld, MeshData& data) const;

    /// Particles grow with their node.
    float SizeScale() const;

    Ref<Mesh> quads_ = New<Mesh>();
};

}  // namespace engine

/*
 * Refills one mesh of quads from the live particles when it collects for a camera, since most
 * quads turn to face that camera. The corners are computed in world space, so the draw item is
 * given no matrix. WorldBounds has to cover what AddQuads builds: both rest on SizeOf, SizeScale
 * and lengthScale, and a change to how a quad is sized belongs in both.
 */
#include "engine/render/particle_system_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/extent.h"

namespace engine {
namespace {

float Factor(const Curve& curve, float age) {
    return curve.keys.empty() ? 1 : curve.Evaluate(age);
}

float SizeOf(const Particle& particle, const ParticleSettings& settings) {
    return particle.startSize * Factor(settings.sizeOverLifetime, particle.Age());
}

Color ColorOf(const Particle& particle, const ParticleSettings& settings) {
    Color color = particle.startColor;
    color.a *= Factor(settings.alphaOverLifetime, particle.Age());
    const std::vector<Color>& stops = settings.colorOverLifetime;
    if (stops.empty()) return color;

    // With three stops and an age of 0.75 the place is 1.5, halfway between stops 1 and 2. At age
    // 1 it is the last stop, and `after` is held there to stay inside the list.
    const float place = particle.Age() * float(stops.size() - 1);
    const auto before = std::size_t(place), after = std::min(before + 1, stops.size() - 1);
    return color * Lerp(stops[before], stops[after], place - float(before));
}

}  // namespace

REGISTER_TYPE(ParticleSystemRenderer);

ParticleSystemRenderer::ParticleSystemRenderer() {
    sharedMaterials = {New<Material>(Shader::Find("Particle"))};
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

float ParticleSystemRenderer::SizeScale() const {
    // The length of the matrix's first column is the node's scale along its x axis, which here
    // serves for both sides of a quad.
    return glm::length(Vector3(GetNode()->LocalToWorld()[0]));
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const auto system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return {GetNode()->Position()};

    Extent centers;
    float largest = 0;
    for (const Particle& particle : system->Particles()) {
        centers.Add(particle.position);
        largest = std::max(largest, SizeOf(particle, *system));
    }
    const float length = renderMode == ParticleRenderMode::Stretched ? lengthScale : 1;
    Bounds bounds = centers.ToBounds().Transformed(system->ToWorld());
    // The box around the centers grows by the diagonal of the largest quad, half on either side,
    // which covers it at whatever turn. At a length of 4 that is about 4.12 times its width.
    bounds.size += largest * SizeScale() * std::hypot(1.f, length);
    return bounds;
}

void ParticleSystemRenderer::Collect(DrawList& list, const Bounds& bounds) {
    const auto system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return;
    quads_->Edit([&](MeshData& data) {
        data.Clear();
        AddQuads(*system, list.GetCamera().CameraToWorldMatrix(), data);
    });
    AddItems(list, {.mesh = quads_, .bounds = bounds});
}

void ParticleSystemRenderer::AddQuads(ParticleSystem& system, const Matrix4& cameraToWorld,
                                      MeshData& data) const {
    const Matrix4 toWorld = system.ToWorld();
    const float halfScale = SizeScale() / 2;
    const bool flat = renderMode == ParticleRenderMode::Horizontal;
    // The first two columns of the camera's matrix are its right and up directions in the world.
    const Vector3 right = flat ? kRight : Vector3(cameraToWorld[0]);
    const Vector3 up = flat ? kForward : Vector3(cameraToWorld[1]);

    for (const Particle& particle : system.Particles()) {
        float turn = glm::radians(particle.rotation), length = 1;
        if (renderMode == ParticleRenderMode::Stretched) {
            const Vector3 velocity = MultiplyVector(toWorld, particle.velocity);
            // The angle that lays `along` on the velocity as the camera sees it: a velocity along
            // `right` gives 90 degrees, and `along` becomes `right`. It replaces the particle's
            // own rotation, and a particle at rest stands upright.
            turn = std::atan2(glm::dot(velocity, right), glm::dot(velocity, up));
            length = lengthScale;
        }
        const float half = SizeOf(particle, system) * halfScale;
        const Vector3 across = (right * std::cos(turn) - up * std::sin(turn)) * half;
        const Vector3 along = (up * std::cos(turn) + right * std::sin(turn)) * half * length;
        const Vector3 center = MultiplyPoint(toWorld, particle.position);

        // Comes before the positions are added, while their count is still the index of this
        // quad's first corner.
        data.AddQuadIndices(std::uint32_t(data.positions.size()));
        // Clockwise from the lower left, as AddQuadIndices expects; the texture coordinates below
        // follow the same order.
        data.positions.insert(data.positions.end(),
                              {center - across - along, center - across + along,
                               center + across + along, center + across - along});
        data.uvs.insert(data.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        data.colors.insert(data.colors.end(), 4, Color32::From(ColorOf(particle, system)));
    }
}

}  // namespace engine

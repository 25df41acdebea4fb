#pragma once

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

// Small behaviours that feed the shaders, materials and particles of the props that carry them.
// Each does nothing while something that it needs is missing.

namespace diorama {

namespace ShaderUtils {

/// For a switch that reads "off": the keyword is on unless the material's property is 1.
void ToggleOffProperty(engine::Material& material, engine::PropertyId propertyName,
                       engine::PropertyId keyword);

}  // namespace ShaderUtils

class ISpacePropClickEvent {
public:
    /// Tells whether the prop is now on.
    virtual bool ClickSwitch() = 0;
    virtual void ClickOnce() = 0;

protected:
    ~ISpacePropClickEvent() = default;
};

/// A lamp. The first half of its renderer's materials are its look when on, the next half when off.
class SpacePropLightSwitch final : public engine::Behaviour, public ISpacePropClickEvent {
public:
    bool ClickSwitch() override;
    void ClickOnce() override {}

    Weak<engine::Node> lightPlane;  ///< Active while it is on.
    bool onlyPlane = false;
    bool toggle = true;

    FIELDS(lightPlane, onlyPlane, toggle, mats_)

private:
    void Start() override { ShowMaterials(); }
    void ShowMaterials();

    std::vector<Ref<engine::Material>> mats_;  // A field, so that a copy has both halves too.
};

/// Has a float of the renderer's own material grow with this node's width in the world.
class BillboardScaleCtrl final : public engine::Behaviour {
public:
    Weak<engine::Renderer> skinnedMeshRender;
    Ref<engine::Material> billboardMat;
    engine::PropertyId scaleStr = "_GroupEveryScale";
    float originalScale = -1;

    FIELDS(skinnedMeshRender, billboardMat, scaleStr, originalScale)

private:
    void Start() override { Init(); }
    void Update() override;
    void Init();
};

/// Publishes the way to the light that glows through skin, which turns with the camera.
class SSSDirection final : public engine::Behaviour {
public:
    Weak<engine::Camera> mainCamera;              ///< By default, the one on its node.
    Vector3 SSSDirsction{1.54f, 145.3f, 62.56f};  ///< Euler degrees.

    FIELDS(mainCamera, SSSDirsction)

private:
    void Start() override;
    void Update() override;
};

/// Tells the materials of its particle renderer where the node is, as "_ObjectPos".
class ParticleObjectPosToShader final : public engine::Behaviour {
    void Start() override;
    void Update() override;

    std::vector<Ref<engine::Material>> mats_;
};

/// Turns instancing off on the particle renderers of its node and its active children, at the
/// first frame, unless the device has both instancing and compute shaders.
class ParticleSystemInstancingCompatibility final : public engine::Behaviour {
public:
    std::vector<Weak<engine::ParticleSystemRenderer>> m_ParticleSystemRenderers;

private:
    void Wake() override;
    void Start() override;
};

/// Sends the particles that touch `col` drifting off along -z, with 15 seconds to live.
class SeaweedflowerTrigger final : public engine::Behaviour {
public:
    Weak<engine::Collider> col;

    FIELDS(col)

private:
    void Start() override;
    void OnParticleTrigger(std::span<engine::Particle> enter);
};

/// All that are enabled share one copy of a cube, which stands at "RoomObj/Root".
class SpaceCubemapObject final : public engine::Component {
public:
    Weak<engine::Node> m_cube;

    FIELDS(m_cube)

private:
    void OnEnable() override;
    void OnDisable() override;

    bool counted_ = false;
};

/// Marks that templates may carry.
class RoomRootType final : public engine::Component {};
class StylizedLightSwitcher final : public engine::Component {};

}  // namespace diorama

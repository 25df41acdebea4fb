/*
 * Feeds the state of props to shaders, materials and particles. Several behaviours fetch a
 * renderer or camera once, then write fresh values from Update each frame. SpaceCubemapObject
 * works from enabling and disabling instead, and its instances meet in one process-wide SharedCube
 * that counts its users.
 */
#include "look/prop_effects.h"

#include "base/global.h"
#include "engine/render/graphics_buffer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/scene/scene.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kSssDirection = "_SSSDirectionParam";
const PropertyId kObjectPos = "_ObjectPos";

// Both handles are weak, so this owns neither node; users counts the enabled objects whose m_cube
// was set.
struct SharedCube {
    Weak<Node> spaceCube;
    Weak<Node> roomRoot;
    int users = 0;
};

}  // namespace

REGISTER_TYPE(SpacePropLightSwitch);
REGISTER_TYPE(BillboardScaleCtrl);
REGISTER_TYPE(SSSDirection);
REGISTER_TYPE(ParticleObjectPosToShader);
REGISTER_TYPE(ParticleSystemInstancingCompatibility);
REGISTER_TYPE(SeaweedflowerTrigger);
REGISTER_TYPE(SpaceCubemapObject);
REGISTER_TYPE(RoomRootType);
REGISTER_TYPE(StylizedLightSwitcher);

void ShaderUtils::ToggleOffProperty(Material& material, PropertyId propertyName,
                                    PropertyId keyword) {
    if (!material.HasProperty(propertyName)) return;
    material.SetKeyword(keyword, !Approximately(material.GetFloat(propertyName), 1));
}

bool SpacePropLightSwitch::ClickSwitch() {
    toggle = !toggle;
    if (lightPlane) lightPlane->SetActive(toggle);
    ShowMaterials();
    return toggle;
}

void SpacePropLightSwitch::ShowMaterials() {
    const auto renderer = GetComponent<MeshRenderer>();
    if (onlyPlane || !renderer) return;
    // Remembered once, because the renderer is left with one half and reading it again would halve
    // that half. Five materials give a matNum of 2: on shows 0 and 1, off shows 2 and 3, and the
    // last is not used. A single one gives 0 and changes nothing.
    if (mats_.empty()) mats_ = renderer->sharedMaterials;
    const auto matNum = std::ssize(mats_) / 2;
    if (matNum == 0) return;
    const auto first = mats_.begin() + (toggle ? 0 : matNum);
    renderer->sharedMaterials.assign(first, first + matNum);
}

void BillboardScaleCtrl::Update() {
    // A scale not above zero means not read yet, so this tries again each frame. An original of
    // 0.5 at a world scale of 2 writes 1; the original stays as it is, so nothing builds up.
    if (originalScale <= 0) Init();
    if (!billboardMat || originalScale <= 0) return;
    billboardMat->SetFloat(scaleStr, originalScale * OwnNode().LossyScale().x);
}

void BillboardScaleCtrl::Init() {
    if (!skinnedMeshRender) return;
    billboardMat = skinnedMeshRender->GetMaterial();
    if (billboardMat && billboardMat->HasProperty(scaleStr)) {
        originalScale = billboardMat->GetFloat(scaleStr);
    }
}

void SSSDirection::Start() {
    if (!mainCamera) mainCamera = GetComponent<Camera>();
}

void SSSDirection::Update() {
    if (!mainCamera) return;
    // The Euler angles turn +z first and the camera turns the result, which keeps the direction
    // fixed relative to the view.
    const Vector3 along = mainCamera->GetNode()->Rotation() * FromEuler(SSSDirsction) * kForward;
    ShaderGlobals::Get().SetVector(kSssDirection, {-along, 1});
}

void ParticleObjectPosToShader::Start() {
    if (const auto renderer = GetComponent<ParticleSystemRenderer>()) mats_ = renderer->Materials();
}

void ParticleObjectPosToShader::Update() {
    for (const Ref<Material>& material : mats_) {
        if (material) material->SetVector(kObjectPos, {OwnNode().Position(), 0});
    }
}

void ParticleSystemInstancingCompatibility::Wake() {
    for (const auto& renderer : GetNode()->GetComponentsInChildren<ParticleSystemRenderer>()) {
        m_ParticleSystemRenderers.push_back(renderer);
    }
}

void ParticleSystemInstancingCompatibility::Start() {
    const GraphicsCaps caps = GraphicsCaps::Query();
    if (caps.instancing && caps.computeShaders) return;
    for (const auto& renderer : m_ParticleSystemRenderers) {
        if (renderer) renderer->enableGPUInstancing = false;
    }
}

void SeaweedflowerTrigger::Start() {
    const auto system = GetComponent<ParticleSystem>();
    if (!system) return;
    system->triggerEntered += {this, &SeaweedflowerTrigger::OnParticleTrigger};
    if (!col) return;
    if (system->triggers.empty()) system->triggers.emplace_back();
    // Replaces the first slot alone; further triggers keep their colliders.
    system->triggers.front() = col;
}

void SeaweedflowerTrigger::OnParticleTrigger(std::span<Particle> enter) {
    for (Particle& particle : enter) {
        particle.remainingLifetime = 15;
        particle.velocity = {0, 0, -0.5f};
    }
}

void SpaceCubemapObject::OnEnable() {
    SharedCube& shared = Global<SharedCube>::Get();
    if (!shared.roomRoot) shared.roomRoot = FindNode("RoomObj/Root");
    if (!m_cube) return;
    counted_ = true;
    ++shared.users;
    if (!shared.spaceCube) {
        const Ref<Node> cube = m_cube->Instantiate(shared.roomRoot.Lock());
        shared.spaceCube = cube;
        // Enabling switches the source m_cube off below, so a later copy may come from an inactive
        // node and has to be switched on.
        cube->SetActive(true);
        cube->ResetLocal();
        cube->SetRotation(AngleAxis(90, kUp));
    }
    m_cube->SetActive(false);
}

void SpaceCubemapObject::OnDisable() {
    // Pairs each decrement with an increment: an object enabled without m_cube was not counted and
    // must not release the cube that others use.
    if (!std::exchange(counted_, false)) return;
    SharedCube& shared = Global<SharedCube>::Get();
    if (--shared.users == 0 && shared.spaceCube) shared.spaceCube.Lock()->DestroyNow();
}

}  // namespace diorama

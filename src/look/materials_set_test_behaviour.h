#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// For a test scene: sets "_Length", "_Width" and "_Height" of the box's last material whose
/// shader is "Kip/FallBackBox", every frame, and logs the material's name.
class MaterialsSetTest final : public engine::Behaviour {
public:
    Weak<engine::MeshRenderer> FallBackBox;
    Vector4 Length, Width, Height;

    FIELDS(FallBackBox, Length, Width, Height)

    const Ref<engine::Material>& Chosen() const { return mate_; }

private:
    void Start() override;
    void Update() override;

    std::vector<Ref<engine::Material>> mates_;
    Ref<engine::Material> mate_;
};

}  // namespace diorama

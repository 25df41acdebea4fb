/*
 * Works out a block's cell from its grid position, ties the colliders of a node tree to their
 * entity, and recolours its meshes.
 */
#include "space/elements/block_helper.h"

#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "entity/cobject.h"
#include "entity/linker.h"
#include "space/document/element_components.h"
#include "space/document/placement.h"
#include "space/elements/cso_faster.h"

namespace diorama::CSOBlockHelper {

Vector3Int GetBlockCoords(const Ref<CObject>& block) {
    // Divides each axis as integers: a position of twice cGridPerCell gives cell 2.
    return FastBlock(block).Pos()->Pos() / cGridPerCell;
}

void SetSignAndLayer(const Ref<engine::Node>& obj, const Ref<CObject>& owner) {
    // A tree without colliders gets one box on the first mesh found, so that the loop below has a
    // node to link. With no mesh either, only the root's layer is set.
    if (!obj->GetComponentInChildren<engine::Collider>()) {
        if (const auto renderer = obj->GetComponentInChildren<engine::MeshRenderer>()) {
            renderer->GetNode()->AddComponent<engine::BoxCollider>();
        }
    }
    const int layer = engine::NameToLayer("Space");
    for (const auto& collider : obj->GetComponentsInChildren<engine::Collider>()) {
        collider->GetNode()->AddComponent<CSOWeakLinker>()->SetCObject(owner);
        collider->GetNode()->SetLayer(layer);
    }
    obj->SetLayer(layer);
}

void ChangeColor(const Ref<engine::Node>& obj, const Color& color) {
    // Inactive parts are included, so they already have the colour when they are shown.
    for (const auto& renderer :
         obj->GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include)) {
        for (const auto& material : renderer->Materials()) {
            if (material) material->SetMainColor(color);
        }
    }
}

}  // namespace diorama::CSOBlockHelper

/*
 * Wraps an element's node so that callers need not check whether it has one: without a node,
 * activation does nothing, the position list is empty and the camera is null.
 */
#include "space/document/scene_object_component.h"

#include "engine/render/camera.h"

namespace diorama {

void SceneObjectComponent::SetSceneObj(Ref<engine::Node> obj) {
    node_ = std::move(obj);
    // Announced even if the node is the same or null.
    ForceDirty();
}

void SceneObjectComponent::SetSceneObjActive(bool active) {
    if (node_) node_->SetActive(active);
}

std::vector<Vector3> SceneObjectComponent::GetChildsPos(std::string_view name) const {
    std::vector<Vector3> positions;
    // A missing node and a missing descendant both end in an empty list; the search is deep, but
    // the children are taken from one level.
    if (const auto holder = node_ ? node_->FindDeep(name) : nullptr) {
        for (const auto& child : holder->Children()) positions.push_back(child->Position());
    }
    return positions;
}

Ref<engine::Camera> SceneObjectComponent::GetCamera() const {
    return node_ ? node_->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace diorama

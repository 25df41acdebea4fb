#pragma once

#include "engine/render/skinned_mesh_renderer.h"

namespace diorama {

/// An instance that an avatar wears, with those of its nodes that have moved to the body's bones.
struct WornModel {
    Ref<engine::Node> root;
    std::vector<Ref<engine::Node>> onSkeleton;

    /// Empty if it has none.
    Ref<engine::SkinnedMeshRenderer> FirstSkin() const {
        return root ? root->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    }

    void SetActive(bool active) const {
        if (root) root->SetActive(active);
        for (const auto& node : onSkeleton) node->SetActive(active);
    }

    void Destroy() {
        if (root) root->Destroy();
        for (const auto& node : onSkeleton) node->Destroy();
        *this = {};
    }
};

}  // namespace diorama

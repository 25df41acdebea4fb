#pragma once

#include <string_view>
#include <vector>

#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/dirty_component.h"

namespace diorama {

/// A handle on an element's node. Without a node, every vector reads as zero.
class SceneObjectComponent : public CSODirtyComponent<> {
public:
    Weak<engine::Node> Parent;

    const Ref<engine::Node>& SceneObj() const { return node_; }
    void SetSceneObj(Ref<engine::Node> obj);
    void SetSceneObjActive(bool active);

    Vector3 Position() const { return node_ ? node_->Position() : Vector3(0); }
    Vector3 LocalPosition() const { return node_ ? node_->LocalPosition() : Vector3(0); }
    Vector3 LocalScale() const { return node_ ? node_->LocalScale() : Vector3(0); }
    Quaternion Rotation() const { return node_ ? node_->Rotation() : Quaternion(); }
    Quaternion LocalRotation() const { return node_ ? node_->LocalRotation() : Quaternion(); }
    Vector3 Forward() const { return node_ ? node_->Forward() : Vector3(0); }
    Vector3 Right() const { return node_ ? node_->Right() : Vector3(0); }
    Vector3 EulerAngles() const { return node_ ? node_->EulerAngles() : Vector3(0); }

    /// The world positions of the children of the descendant of that name.
    std::vector<Vector3> GetChildsPos(std::string_view name) const;

    Ref<engine::Camera> GetCamera() const;

private:
    Ref<engine::Node> node_;
};

}  // namespace diorama

#pragma once

#include "engine/scene/node.h"
#include "entity/forward.h"

namespace diorama {

/// Leads from a scene node to an entity.
class CSOLinker : public engine::Component {
public:
    /// Throws if it has an entity already.
    void SetCObject(const Ref<CObject>& csobject);

    /// Null once the entity is destroyed.
    Ref<CObject> GetCObject() const { return csobject_; }

protected:
    CSOLinker() = default;

    virtual void OnCSObjectDestroy() { csobject_ = nullptr; }

private:
    Weak<CObject> csobject_;
};

/// Put on a model's colliders, so that a ray's hit leads back to the entity. It destroys nothing.
class CSOWeakLinker final : public CSOLinker {};

/// The linker of an entity's own linker node: each of the two is destroyed with the other, and the
/// node is active when the entity is.
class CSOForceLinker final : public CSOLinker {
public:
    CSOForceLinker(const Ref<CObject>& csobject, const Ref<engine::Node>& viewSceneObject);

private:
    void Wake() override;
    void OnDestroy() override;
    void OnActive(bool value);
    void OnCSObjectDestroy() override;

    Weak<engine::Node> viewSceneObject_;
};

}  // namespace diorama

#pragma once

#include <vector>

#include "base/any.h"
#include "entity/cobject.h"

namespace diorama {

/// What abilities and views share: the handle of their entity, a frame hook and the view hooks.
class CSOComponent : public CSOBaseComponent {
protected:
    CSOComponent() = default;

    /// The entity. Set before OnAdd and kept after removal, for the waits that resume then.
    using CSOBaseComponent::cso;

    /// Runs every frame while the root is active, even if this entity is not.
    virtual void OnUpdate() {}

    virtual void OnShowView() {}
    virtual void OnHideView() {}
    virtual void OnDestroyView() {}
    /// Only abilities are told.
    virtual void OnRebuildView() {}

    bool ViewHidden() const { return Books().viewHidden; }
    bool ViewDestroyed() const { return Books().viewDestroyed; }

private:
    friend class CObject;
    friend class FrameWalk;

    void ShowView();
    void HideView();
    void DestroyView();
    void RebuildView();
};

/// A component with a list of the entity events that it is interested in.
class CSOEvtComponent : public CSOComponent {
public:
    void AddEvt(int evtId);
    void RemoveEvt(int evtId);

protected:
    /// Only abilities receive events.
    virtual void OnReceiveEvt(int /*evtId*/, const Args& /*args*/) {}

private:
    friend class CObject;

    bool IsInterestedIn(int evtId) const;
};

/// A piece of an entity's behaviour.
class CSOAbilityComponent : public CSOEvtComponent {};

/// A piece of an entity's presentation. It puts its visuals under `Transform()`.
class CSOViewComponent : public CSOEvtComponent {
public:
    const Ref<engine::Node>& Transform() const { return cso->Transform(); }

protected:
    Ref<engine::Node> RootTransform() const { return cso->RootTransform(); }

    template <class T>
    Ref<T> GetView() const {
        return cso->GetView<T>();
    }
};

}  // namespace diorama

#pragma once

#include "entity/cobject.h"

namespace diorama {

/// One step of an entity's flow. A failure in a hook is reported through CSO::TriggerException,
/// and the transition goes on as if the hook had returned.
class CSOState : public Object {
public:
    /// Whether it is the current state of an active entity, as OnActive last heard.
    bool Actived() const { return actived_; }

    template <class T>
    void EnterState(Args args = {}) const {
        cso->EnterState<T>(std::move(args));
    }

    template <class T>
    Ref<T> AddStateComp() const {
        return cso->AddStateComp<T>();
    }

    template <class T>
    Ref<T> GetStateComp() const {
        return cso->GetStateComp<T>();
    }

protected:
    /// The entity. Kept after its destruction, for the waits that resume then.
    Ref<CObject> cso;

    virtual void OnEnter(const Args& /*args*/) {}
    virtual void OnActive(bool /*active*/) {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

private:
    friend class CSOStateMachine;

    bool actived_ = false;
};

}  // namespace diorama

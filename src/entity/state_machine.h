#pragma once

#include <vector>

#include "base/any.h"
#include "entity/components_container.h"

namespace diorama {

/// The states of one entity, at most one of them current, and the components that they share.
/// Any hook may change the state or destroy the entity; the caller keeps the machine alive.
class CSOStateMachine final : public Object {
public:
    ComponentsContainer stateComponents;

    /// Replaces a state of the same class. The first that is no destroy state is entered first.
    void AddState(CObject& entity, const Ref<CSOState>& state, bool isDestroyState);
    void SetFirstState(const TypeInfo& type, Args args);

    /// Does nothing if that state is current, or was never added.
    void EnterState(const TypeInfo& type, const Args& args);

    const TypeInfo* GetCurState() const;
    const TypeInfo* GetPreState() const { return previousStateType_; }

    /// Follows the entity. An activation with no current state enters the first.
    void Active(bool value);
    void Update();

    /// Exits the current state, enters the destroy state and drops them all.
    void OnDestroy();

private:
    Ref<CSOState> Find(const TypeInfo* type) const;

    static void Enter(CSOState& state, const Args& args);
    static void SetActive(CSOState& state, bool value);
    static void Exit(CSOState& state);

    std::vector<Ref<CSOState>> states_;
    Ref<CSOState> curState_;
    const TypeInfo* previousStateType_ = nullptr;
    const TypeInfo* firstStateType_ = nullptr;
    const TypeInfo* destroyStateType_ = nullptr;
    Args firstArgs_;
    bool leaving_ = false;  // The current state is on its way out, and must not exit twice.
    bool destroyed_ = false;
    bool isActive_ = false;
};

}  // namespace diorama

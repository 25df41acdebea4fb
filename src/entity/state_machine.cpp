#include "entity/state_machine.h"

#include "entity/hook_guard.h"
#include "entity/state.h"

namespace diorama {

void CSOStateMachine::AddState(CObject& entity, const Ref<CSOState>& state, bool isDestroyState) {
    state->cso = &entity;
    std::erase(states_, Find(&state->Type()));
    states_.push_back(state);
    if (isDestroyState) {
        destroyStateType_ = &state->Type();
    } else if (!firstStateType_) {
        firstStateType_ = &state->Type();
    }
}

void CSOStateMachine::SetFirstState(const TypeInfo& type, Args args) {
    firstStateType_ = &type;
    firstArgs_ = std::move(args);
}

void CSOStateMachine::EnterState(const TypeInfo& type, const Args& args) {
    const Ref<CSOState> state = Find(&type);
    if (!state || state == curState_ || destroyed_) return;

    // A loop, since the hooks of the state that leaves may enter yet another.
    while (curState_ && !std::exchange(leaving_, true)) {
        const Ref<CSOState> previous = curState_;
        previousStateType_ = &previous->Type();
        SetActive(*previous, false);
        Exit(*previous);
    }
    if (destroyed_) return;

    curState_ = state;
    leaving_ = false;
    Enter(*state, args);
    if (const Ref<CSOState> current = curState_) SetActive(*current, current->cso->Activated());
}

const TypeInfo* CSOStateMachine::GetCurState() const {
    return curState_ ? &curState_->Type() : nullptr;
}

void CSOStateMachine::Active(bool value) {
    if (std::exchange(isActive_, value) == value) return;
    if (const Ref<CSOState> current = curState_) {
        SetActive(*current, value);
    } else if (value && firstStateType_) {
        EnterState(*firstStateType_, std::exchange(firstArgs_, {}));
    }
}

void CSOStateMachine::Update() {
    if (const Ref<CSOState> current = curState_) {
        ReportingFailure(*current, "OnUpdate", [&] { current->OnUpdate(); });
    }
}

void CSOStateMachine::OnDestroy() {
    destroyed_ = true;
    if (const Ref<CSOState> current = curState_; current && !leaving_) Exit(*current);
    curState_ = nullptr;
    if (const Ref<CSOState> last = Find(destroyStateType_)) Enter(*last, {});
    states_.clear();
}

Ref<CSOState> CSOStateMachine::Find(const TypeInfo* type) const {
    for (const Ref<CSOState>& state : states_) {
        if (&state->Type() == type) return state;
    }
    return nullptr;
}

void CSOStateMachine::Enter(CSOState& state, const Args& args) {
    ReportingFailure(state, "OnEnter", [&] { state.OnEnter(args); });
}

void CSOStateMachine::SetActive(CSOState& state, bool value) {
    if (std::exchange(state.actived_, value) == value) return;
    ReportingFailure(state, "OnActive", [&] { state.OnActive(value); });
}

void CSOStateMachine::Exit(CSOState& state) {
    ReportingFailure(state, "OnExit", [&] { state.OnExit(); });
}

}  // namespace diorama

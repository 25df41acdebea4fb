#pragma once

#include "base/any.h"
#include "base/ordered_map.h"
#include "engine/platform/clock.h"

namespace diorama {

/// A state of a StateMachine. One that needs its machine derives from StateAbs.
template <class Key>
class IState : public Object {
public:
    Key StateType{};  ///< Set by AddState.

    /// For the machine's owner to ask: the machine itself does not.
    virtual bool CanEnter() { return true; }
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
};

/// Implemented by a state that wants the arguments of each entry, just before its `Enter`.
class IStateArgs {
public:
    virtual void SetArgs(const Args& args) = 0;

protected:
    ~IStateArgs() = default;
};

/// States registered by key, of which one is current. It owns them. What a state's hook throws
/// reaches the caller, and an unknown key throws OutOfRangeError.
template <class Key>
class StateMachine : public Object {
public:
    using State = IState<Key>;

    explicit StateMachine(Key startStateType) : startStateType_(startStateType) {}

    /// Throws Error if the key has a state already.
    void AddState(Key stateType, Ref<State> state) {
        state->StateType = stateType;
        if (!states_.try_emplace(stateType, std::move(state)).second) {
            throw Error("the key already has a state");
        }
    }

    Ref<State> GetState(Key stateType) const { return states_.at(stateType); }

    /// Enters the start state, without leaving any other.
    virtual void Start() {
        const Ref self(this);
        running_ = true;
        previous_ = nullptr;
        current_ = GetState(startStateType_);
        Ref(current_)->Enter();
    }

    /// Exits the current state, which stays current: a later Enter exits it again.
    virtual void Stop() {
        const Ref self(this);
        if (const Ref<State> current = current_) current->Exit();
        running_ = false;
    }

    /// Switches, whether or not the machine runs, and also to the state that is current.
    virtual void Enter(Ref<State> state, const Args& args = {}) {
        const Ref self(this);
        previous_ = current_;
        if (const Ref<State> previous = previous_) previous->Exit();
        current_ = state;
        if (const auto taker = state.template As<IStateArgs>()) taker->SetArgs(args);
        state->Enter();
    }
    void Enter(Key stateType, const Args& args = {}) { Enter(GetState(stateType), args); }

    virtual void Update() {
        if (const Ref<State> current = current_; running_ && current) current->Update();
    }

    bool Running() const { return running_; }
    Key CurrentStateType() const { return current_ ? current_->StateType : startStateType_; }

    /// Throws Error until a state has been left by Enter.
    Key PrevStateType() const {
        if (!previous_) throw Error("Invalid Prev State");
        return previous_->StateType;
    }

private:
    OrderedMap<Key, Ref<State>> states_;
    Ref<State> current_;
    Ref<State> previous_;
    Key startStateType_;
    bool running_ = false;
};

/// A state that knows its machine, and how long ago it was first entered.
template <class Key>
class StateAbs : public IState<Key> {
public:
    explicit StateAbs(Weak<StateMachine<Key>> machine) : machine_(std::move(machine)) {}

    Ref<StateMachine<Key>> Machine() const { return machine_; }

    /// Real seconds since the first Enter; 0 before it.
    float Elapsed() const { return enteredAt_ ? engine::Time::RealSinceStart() - *enteredAt_ : 0; }

    void Enter() override {
        if (!enteredAt_) enteredAt_ = engine::Time::RealSinceStart();
    }

private:
    Weak<StateMachine<Key>> machine_;
    std::optional<float> enteredAt_;
};

}  // namespace diorama

#pragma once

#include <optional>

#include "base/global.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace diorama {

/// The base of a behaviour that exists once and survives scene loads. A scene may bring it;
/// otherwise the first `Instance()` makes it. Any other that wakes destroys its own node.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    /// Null for the rest of the run once the instance has been destroyed.
    static Ref<T> Instance() {
        auto& instance = Global<Slot>::Get().instance;
        if (!instance) {
            Ref<T> found = engine::FindComponent<T>();
            if (!found) {
                const auto node = engine::Node::Create("(singleton) " + TypeOf<T>().FullName());
                found = node->template AddComponent<T>();
            }
            instance = found;
        }
        return Peek();
    }

    /// Null unless it is there: for teardown code, which must not make it.
    static Ref<T> Peek() {
        const Slot* slot = Global<Slot>::Peek();
        return slot && slot->instance && *slot->instance ? slot->instance->Lock() : nullptr;
    }

protected:
    /// Called once, when the instance wakes.
    virtual void InitInstance() {}

private:
    struct Slot {
        std::optional<Weak<T>> instance;  // Set for good by the first that is found or made.
    };

    void Wake() final {
        if (Instance() != this) return GetNode()->Destroy();
        GetNode()->KeepAcrossScenes();
        InitInstance();
    }
};

}  // namespace diorama

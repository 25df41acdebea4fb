#pragma once

#include "base/global.h"
#include "base/ref.h"

namespace diorama {

/// The base of a class with one instance a run, made by the first `Instance()` and dropped by
/// ResetGlobals. A class with a private constructor says `friend Singleton;`.
///
///     class DataCenter : public Singleton<DataCenter> { ... };
///     DataCenter::Instance()->Refresh();
template <class T>
class Singleton : public Object {
public:
    static Ref<T> Instance() {
        if (Ref<T> instance = Peek()) [[likely]]
            return instance;

        const auto made = Ref<T>::Adopt(new T());
        Global<Slot>::Get().instance = made;
        static_cast<Singleton&>(*made).InitInstance();
        return made;
    }

    /// Empty unless it has been made: for teardown code, which must not bring it back.
    static Ref<T> Peek() {
        const Slot* slot = Global<Slot>::Peek();
        return slot ? slot->instance : nullptr;
    }

protected:
    /// Called once, when `Instance()` already answers with this object. If it throws, the instance
    /// stays.
    virtual void InitInstance() {}

private:
    struct Slot {
        Ref<T> instance;
        ~Slot() { static_cast<Singleton&>(*instance).Expire(); }
    };
};

}  // namespace diorama

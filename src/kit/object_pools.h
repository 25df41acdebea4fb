#pragma once

#include <deque>
#include <unordered_map>

#include "base/any.h"

namespace diorama {

/// Something that is told apart by a number.
class IIdentifier {
public:
    virtual ~IIdentifier() = default;

    int Id = 0;
};

/// An object that wants to know when it enters and leaves the pool. Its `Id` counts the hand-outs
/// of its type from 1, and is -1 while it is pooled.
class IPoolable : public IIdentifier {
public:
    virtual void OnBeforePush2Pool() = 0;
    virtual void InitInstance() {}
    virtual void InitInstance(const Args&) {}
};

/// Keeps released objects by their concrete type and hands them out again, oldest first.
class ObjectPoolsModule {
public:
    Ref<Object> GetInstance(const TypeInfo& type);

    /// New or reused, the object gets the arguments through its InitInstance.
    Ref<Object> GetInstance(const TypeInfo& type, const Args& args);

    /// Does nothing if the object is pooled already.
    void ReleaseIns(const Ref<Object>& object);

    /// Drops the pooled objects, without a call. The count of hand-outs goes on.
    void ClearPool(const TypeInfo& type);

private:
    struct Pool {
        std::deque<Ref<Object>> objects;
        int lastId = 0;
    };

    Ref<Object> Take(const TypeInfo& type);

    std::unordered_map<const TypeInfo*, Pool> pools_;
};

/// The process-wide object pool.
class ObjectPoolsFacade {
public:
    static ObjectPoolsModule& Module();

    template <class T>
    static Ref<T> GetInstance() {
        return Module().GetInstance(TypeOf<T>()).template Cast<T>();
    }

    template <class T>
    static Ref<T> GetInstance(const Args& args) {
        return Module().GetInstance(TypeOf<T>(), args).template Cast<T>();
    }

    static void ReleaseIns(const Ref<Object>& object) { Module().ReleaseIns(object); }
};

}  // namespace diorama

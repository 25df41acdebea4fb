#pragma once

#include <string>

#include "base/error.h"
#include "base/log.h"
#include "kit/ref_count_callback_wait.h"

namespace diorama {

/// A handle that holds one reference to a shared load and stands for its completion. Whoever
/// stores a load in `data` has taken that reference for it; disposing the handle gives it back,
/// once. A handle destroyed undisposed gives it back too, as a hard release.
template <class T>
    requires std::derived_from<T, IRefCount> && std::derived_from<T, ICallbackWait>
class RefCountResource : public ICallbackWait {
public:
    ~RefCountResource() override {
        if (!data) return;
        // A destructor may not throw: what the release raises is only logged.
        Guarded([this] { data->Release(true); });
    }

    bool IsDone() const override { return !data || data->IsDone(); }
    bool IsValid() const override { return data && data->IsValid(); }

    void AddCompleted(Action<> callback) override {
        if (data) {
            data->AddCompleted(std::move(callback));
        } else {
            callback();
        }
    }

    void RemoveCompleted(const Action<>& callback) override {
        if (data) data->RemoveCompleted(callback);
    }

    virtual void Dispose() {
        if (const Ref<T> held = std::exchange(data, nullptr)) held->Release(false);
    }

    Ref<T> data;
};

/// The untyped side of a handle to a loaded engine object.
class IEngineResource {
public:
    virtual ~IEngineResource() = default;

    virtual std::string Name() const = 0;
    virtual Ref<Object> TargetObject() = 0;
    virtual bool HadTarget() = 0;
    virtual bool TryGetTarget(Ref<Object>& target) = 0;
};

template <class T>
class IEngineResourceOf {
public:
    virtual ~IEngineResourceOf() = default;

    virtual Ref<T> Target() = 0;
    virtual bool TryGetTarget(Ref<T>& target) = 0;
};

/// A counted handle that also gives the loaded object. Subclasses name it and reach it.
template <class T>
class EngineResource : public RefCountResource<T>,
                       public IEngineResource,
                       public IEngineResourceOf<T> {
public:
    using IEngineResource::TryGetTarget;
    using IEngineResourceOf<T>::TryGetTarget;

    Ref<Object> TargetObject() override { return this->Target(); }
    bool TryGetTarget(Ref<Object>& target) override {
        Ref<T> typed;
        const bool found = this->TryGetTarget(typed);
        target = typed;
        return found;
    }
    bool HadTarget() override { throw NotImplementedError("HadTarget is not implemented"); }
};

}  // namespace diorama

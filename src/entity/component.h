#pragma once

#include <optional>

#include "base/log.h"
#include "base/slab.h"
#include "base/task.h"
#include "entity/forward.h"

namespace diorama {

/// Waits for `task` until it or `token` is cancelled. A cancellation ends the wait normally, with
/// the default result, while the work behind `task` runs on.
template <class T>
Task<T> UntilCanceled(Task<T> task, CancellationToken token) {
    try {
        co_return co_await WithCancellation(std::move(task), std::move(token));
    } catch (const OperationCanceled&) {
        Log::Info("Task was canceled");
    }
    if constexpr (!std::is_void_v<T>) co_return T();
}

/// The base of everything an entity carries. A failure in one of the four lifecycle hooks is
/// reported through CSO::TriggerException, and the operation that called it goes on.
class CSOBaseComponent : public Object, public SlabAllocated {
public:
    /// The entity that holds it, or last did. Contexts and state components have none.
    Weak<CObject> owner;

    bool Added() const { return added_; }
    /// True from the adding on, even while a builder still holds OnStart back.
    bool Started() const { return added_; }
    bool Actived() const { return actived_; }

    /// Whether the attached waits were cancelled. Logs an error if none was ever attached.
    bool IsCanceled() const;

protected:
    virtual void OnAdd() {}
    /// Follows OnAdd at once or, in a builder, once the entity has all its components.
    virtual void OnStart() {}
    virtual void OnActive(bool /*active*/) {}
    virtual void OnRemove() {}

    /// The source that removal cancels; a fresh one if the last has been cancelled.
    const CancellationSource& CancelTokenResource();

    /// Waits for `task` only as long as this component stays. On removal the caller resumes at
    /// once with the default result, so it asks `IsCanceled()` before it goes on.
    template <class T>
    Task<T> AttachTaskToComp(Task<T> task) {
        return UntilCanceled(std::move(task), CancelTokenResource().Token());
    }

    template <class T>
    static Task<T> AttachTaskToComp(Task<T> task, CancellationToken token) {
        return UntilCanceled(std::move(task), std::move(token));
    }

private:
    friend class CObject;
    friend class ComponentsContainer;

    void Add();
    /// Runs OnStart, once for each adding.
    void Start();
    void Active(bool value);
    void Remove();

    bool added_ = false;
    bool startPending_ = false;
    bool actived_ = false;
    bool removing_ = false;
    std::optional<CancellationSource> cts_;
};

}  // namespace diorama

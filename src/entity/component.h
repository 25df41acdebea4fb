#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/log.h"
#include "base/slab.h"
#include "base/task.h"
#include "entity/forward.h"
#include "entity/frame_walk.h"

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
///
/// All that the entity's machinery keeps of a component lies in a block of its own, its books, so
/// that the component itself is the object header, one reference and its own class's fields. A
/// frame that calls many small abilities then reads one dense line or less of each.
class CSOBaseComponent : public Object, public SlabAllocated {
    struct Bookkeeping;

public:
    CSOBaseComponent();
    ~CSOBaseComponent() override;

    /// The entity that holds it, or last did. Contexts and state components have none.
    const Weak<CObject>& owner() const { return Books().owner; }

    bool Added() const { return Books().added; }
    /// True from the adding on, even while a builder still holds OnStart back.
    bool Started() const { return Books().added; }
    bool Actived() const { return Books().actived; }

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
    friend class CSOComponent;
    friend class CSOEvtComponent;
    friend class FrameWalk;

    // The entity handle of abilities and views is the base of the books, so that the component
    // reaches them through it.
    struct Bookkeeping : Ref<CObject>, SlabAllocated {
        Weak<CObject> owner;
        std::unique_ptr<CancellationSource> cts;
        std::unique_ptr<std::vector<int>> interests;  // Most components listen for no event.
        std::uint32_t frameSlot = FrameWalk::kNoSlot;
        bool added = false;
        bool startPending = false;
        bool actived = false;
        bool removing = false;
        bool viewHidden = false;
        bool viewDestroyed = false;
    };

    Bookkeeping& Books() const;

    // The one link to the books, which CSOComponent shows as its entity handle, under that name
    // and not as a private member's. Contexts, state and data components leave it empty.
    Ref<CObject>& cso;  // NOLINT(readability-identifier-naming)

    void Add();
    /// Runs OnStart, once for each adding.
    void Start();
    void Active(bool value);
    void Remove();
};

}  // namespace diorama

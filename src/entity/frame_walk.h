#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/ref.h"
#include "entity/hook_guard.h"

namespace diorama {

class CObject;
class CSOComponent;

/// The frame's work in one root's tree, children first, apart from the entities: the abilities and
/// views to update, in one array of pointers, and the few places in it where the walk stops for an
/// entity's state or for the events that wait for it. A frame then streams through that array and
/// the components it calls, and never touches an entity that has nothing to do. The list is made
/// again, before the root's next frame, whenever the tree or the components in it change.
///
/// A walk updates what was there when it began. What is destroyed or removed meanwhile is struck
/// out of the list, so that the walk skips it; what is created or added waits for the next frame.
/// Events sent to an entity that the walk has not yet passed are delivered at its place in it;
/// those sent to one that it has passed wait for the next frame.
///
/// Where components of one class lie side by side in the list, as the elements of a crowd do, the
/// walk calls their update directly rather than through the virtual table, which lets the compiler
/// inline a small one. A class takes part once Know<T>() has been called for it, which adding an
/// ability or a view does; a component of a subclass that was made under T's name, and a class
/// whose update the walk may not name, go through the virtual call as before.
class FrameWalk {
public:
    /// An entity or component that is in no list, or whose list has been made again without it.
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

    FrameWalk() = default;
    FrameWalk(const FrameWalk&) = delete;
    FrameWalk& operator=(const FrameWalk&) = delete;

    /// Has the next Run list the tree again.
    void MarkStale() { stale_ = true; }

    /// One frame of the tree under `root`: for each entity, children first, its abilities, its
    /// state, its views and then its events. Does nothing while this list is already being walked.
    void Run(CObject& root);

    /// Has the entity's queued events delivered at its place in the walk.
    void MarkEvtsPending(const CObject& entity);

    /// Strikes out, of every walk under way, an entity that is being destroyed and all of its own
    /// components, or a component that is being removed.
    static void Forget(const CObject& entity);
    static void Forget(const CSOComponent& component);

    /// Lets the walk update components whose class is exactly `T` with a direct call. Does nothing
    /// for an abstract class or one whose OnUpdate it cannot reach. Main thread only.
    template <class T>
    static void Know();

private:
    // Updates the components from next_ on, up to `end` or to stopAt_, whichever comes first.
    using UpdateStretch = void (*)(FrameWalk& walk, std::uint32_t end);

    // A stretch of components_ that one UpdateStretch updates; it starts where the one before ends.
    struct Stretch {
        std::uint32_t end;
        UpdateStretch update;
    };

    // Fewer components of one class than this in a row are left to the virtual call, so that a
    // list of mixed classes stays one stretch rather than one a component.
    static constexpr std::uint32_t kShortestDirectStretch = 4;

    // Where an entity's components end in components_, and what else it may need of the walk.
    struct Visit {
        CObject* entity;  // Null once it is destroyed.
        std::uint32_t abilitiesEnd;
        std::uint32_t viewsEnd;  // Its components start where those of the one before it end.
        bool evtsPending;        // Then it is listed in pending_ or later_.
    };

    // A place where the walk leaves the components for one entity's state or events. Stops are
    // ordered as the walk meets them: by entity, the state before the events.
    struct Stop {
        std::uint32_t order;     // Twice the entity's visit, plus one for its events.
        std::uint32_t position;  // The components before it are updated first.
    };

    static void Know(int typeId, const std::type_info& native, UpdateStretch update);
    static UpdateStretch DirectUpdate(const CSOComponent& component);  // Null if it has none.
    static void UpdateVirtual(FrameWalk& walk, std::uint32_t end);
    template <class T>
    static void UpdateDirect(FrameWalk& walk, std::uint32_t end);

    void Rebuild(CObject& root);
    void List(CObject& entity);
    void ListStretches();
    void Walk();
    void UpdateUntilStop();
    Stop NextStop() const;
    Stop StateStop(std::uint32_t visit) const;
    Stop EvtsStop(std::uint32_t visit) const;
    void ListPending(std::uint32_t visit);
    void Strike(const CObject& entity);
    void Strike(const CSOComponent& component);
    void Strike(std::uint32_t slot);

    std::vector<Visit> visits_;
    std::vector<CSOComponent*> components_;  // Null once it is removed.
    std::vector<Stretch> stretches_;         // Covering components_, in order.
    std::vector<std::uint32_t> states_;      // The visits of the entities that have a state.
    std::vector<std::uint32_t> pending_;     // Those whose events wait, in walk order.
    std::vector<std::uint32_t> later_;       // Those that a walk had passed when events came.
    std::vector<Ref<CSOComponent>> kept_;    // What was struck out during the walk.

    // Where a walk is: the next component to update, where the updates stop next, what it has
    // done of states_ and pending_, and the order of the stop it took last.
    std::uint32_t next_ = 0;
    std::uint32_t stopAt_ = 0;
    std::size_t stretch_ = 0;  // The first of stretches_ that ends after next_.
    std::size_t statesDone_ = 0;
    std::size_t pendingDone_ = 0;
    std::uint32_t stopsDone_ = 0;  // One more than the order of the last stop taken.

    bool stale_ = true;
    bool walking_ = false;
    FrameWalk* outer_ = nullptr;  // The walk during which this one runs, if any.
};

template <class T>
void FrameWalk::Know() {
    // A qualified call is right only for an object whose class is T itself, which DirectUpdate
    // checks; a pure virtual one would have no body to call.
    if constexpr (!std::is_abstract_v<T> && requires(T& component) { component.T::OnUpdate(); }) {
        [[maybe_unused]] static const bool known =
            (Know(TypeOf<T>().Id(), typeid(T), &UpdateDirect<T>), true);
    }
}

template <class T>
void FrameWalk::UpdateDirect(FrameWalk& walk, std::uint32_t end) {
    // As UpdateVirtual, with the class known.
    CSOComponent* const* const components = walk.components_.data();
    for (std::uint32_t slot = walk.next_; slot < end && slot < walk.stopAt_; ++slot) {
        walk.next_ = slot + 1;
        if (CSOComponent* component = components[slot]) {
            LoggingFailure([&] { static_cast<T*>(component)->T::OnUpdate(); });
        }
    }
}

}  // namespace diorama

#pragma once

#include <cstddef>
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
/// whose update the walk may not name, go through the virtual call as before. Where such
/// components also lie at one stride in memory, as those made one after another in a slab do, the
/// walk finds each from the address of the first and reads nothing else of the list.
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
    struct Stretch;

    // Updates the components from next_ on, up to the stretch's end or to stopAt_, whichever comes
    // first.
    using UpdateStretch = void (*)(FrameWalk& walk, const Stretch& stretch);

    // A stretch of components_ that one UpdateStretch updates; it starts where the one before ends.
    struct Stretch {
        std::uint32_t begin;
        std::uint32_t end;
        UpdateStretch update;
        // Set where its components are of one class and lie `stride` bytes apart in walk order,
        // from the one at `begin`: a direct update then finds them by address.
        CSOComponent* first = nullptr;
        std::ptrdiff_t stride = 0;
    };

    // Fewer components of one class than this in a row are left to the virtual call, so that a
    // list of mixed classes stays one stretch rather than one a component.
    static constexpr std::uint32_t kShortestDirectStretch = 4;
    // Fewer at one stride than this are found through components_, so that components scattered
    // over the slabs do not cost a stretch each.
    static constexpr std::uint32_t kShortestStridedStretch = 8;
    // How many components ahead a walk by address asks for memory: about the latency of the
    // memory over the cost of an update.
    static constexpr std::uintptr_t kFetchAhead = 64;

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

    // A class whose components may be updated with a direct call.
    struct Direct;
    static std::vector<Direct>& Directs();  // By type id.
    static void Know(int typeId, const std::type_info& native, UpdateStretch update);
    static UpdateStretch DirectUpdate(const CSOComponent& component);  // Null if it has none.
    static void UpdateVirtual(FrameWalk& walk, const Stretch& stretch);
    template <class T>
    static void UpdateDirect(FrameWalk& walk, const Stretch& stretch);

    void Rebuild(CObject& root);
    void List(CObject& entity);
    void ListStretches();
    void ListStrided(std::uint32_t begin, std::uint32_t end, UpdateStretch update);
    void AddStretch(Stretch stretch);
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
    std::vector<CSOComponent*> components_;  // Null once it is struck out.
    std::vector<Stretch> stretches_;         // Covering components_, in order.
    std::vector<std::uint32_t> states_;      // The visits of the entities that have a state.
    std::vector<std::uint32_t> pending_;     // Those whose events wait, in walk order.
    std::vector<std::uint32_t> later_;       // Those that a walk had passed when events came.
    // What was struck out during the walk. While it is empty, every entry is as it was listed.
    std::vector<Ref<CSOComponent>> kept_;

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
void FrameWalk::UpdateDirect(FrameWalk& walk, const Stretch& stretch) {
    // As UpdateVirtual, with the class known. A strike ahead of the walk brings stopAt_ to next_,
    // so that a walk by address ends there and takes up the rest through components_.
    const std::uint32_t end = stretch.end;
    std::uint32_t slot = walk.next_;
    if (stretch.first && walk.kept_.empty()) {
        // Addresses are counted as numbers, since the walk steps from one object to the next.
        const auto stride = static_cast<std::uintptr_t>(stretch.stride);
        std::uintptr_t at = reinterpret_cast<std::uintptr_t>(stretch.first) +
                            std::uintptr_t{slot - stretch.begin} * stride;
        // Where the stretch outgrows the caches, the memory's latency would show between the
        // calls: the next lines are asked for ahead, which the stride makes a single addition.
        const std::uintptr_t ahead = kFetchAhead * stride;
        // Four calls a turn of the loop, for one taken branch of the loop's own in four: the
        // call and the return are the rest of an update's cost.
#pragma clang loop unroll_count(4)
        for (; slot < end && slot < walk.stopAt_; ++slot, at += stride) {
            walk.next_ = slot + 1;
            __builtin_prefetch(reinterpret_cast<const void*>(at + ahead));
            auto* component = reinterpret_cast<CSOComponent*>(at);
            LoggingFailure([&] { static_cast<T*>(component)->T::OnUpdate(); });
        }
        return;
    }
    CSOComponent* const* const components = walk.components_.data();
    for (; slot < end && slot < walk.stopAt_; ++slot) {
        walk.next_ = slot + 1;
        if (CSOComponent* component = components[slot]) {
            LoggingFailure([&] { static_cast<T*>(component)->T::OnUpdate(); });
        }
    }
}

}  // namespace diorama

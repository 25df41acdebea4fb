#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "base/ref.h"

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

private:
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

    void Rebuild(CObject& root);
    void List(CObject& entity);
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
    std::vector<std::uint32_t> states_;      // The visits of the entities that have a state.
    std::vector<std::uint32_t> pending_;     // Those whose events wait, in walk order.
    std::vector<std::uint32_t> later_;       // Those that a walk had passed when events came.
    std::vector<Ref<CSOComponent>> kept_;    // What was struck out during the walk.

    // Where a walk is: the next component to update, where the updates stop next, what it has
    // done of states_ and pending_, and the order of the stop it took last.
    std::uint32_t next_ = 0;
    std::uint32_t stopAt_ = 0;
    std::size_t statesDone_ = 0;
    std::size_t pendingDone_ = 0;
    std::uint32_t stopsDone_ = 0;  // One more than the order of the last stop taken.

    bool stale_ = true;
    bool walking_ = false;
    FrameWalk* outer_ = nullptr;  // The walk during which this one runs, if any.
};

}  // namespace diorama

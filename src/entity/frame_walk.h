#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "base/ref.h"

namespace diorama {

class CObject;
class CSOComponent;

/// The frame's work in one root's tree, children first, in a few bytes an entity apart from the
/// entities: the abilities and views to update, whether there is a state, and whether events wait.
/// A frame then streams through two arrays and the components it calls, and never touches an
/// entity that has nothing to do. The list is made again, before the root's next frame, whenever
/// the tree or the components in it change.
///
/// A walk updates what was there when it began. What is destroyed or removed meanwhile is struck
/// out of the list, so that the walk skips it; what is created or added waits for the next frame.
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
    // How many components ahead the walk starts fetching one, against the time a miss takes.
    static constexpr std::uint32_t kAhead = 16;

    struct Visit {
        CObject* entity;  // Null once it is destroyed.
        std::uint32_t abilitiesEnd;
        std::uint32_t viewsEnd;  // Its components start where those of the one before it end.
        bool state;
        bool evtsPending;
    };

    void Rebuild(CObject& root);
    void List(CObject& entity);
    void Walk();
    static void Update(CSOComponent* component);
    void Prefetch(std::uint32_t slot) const;
    void Strike(const CObject& entity);
    void Strike(const CSOComponent& component);
    void Strike(std::uint32_t slot);

    std::vector<Visit> visits_;
    std::vector<CSOComponent*> components_;  // Null once it is removed.
    std::vector<Ref<CSOComponent>> kept_;    // What was struck out during the walk.
    bool stale_ = true;
    FrameWalk* outer_ = nullptr;  // The walk during which this one runs, if any.
    bool walking_ = false;
};

}  // namespace diorama

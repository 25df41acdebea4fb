#include "entity/frame_walk.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "entity/ability.h"
#include "entity/group.h"
#include "entity/hook_guard.h"
#include "entity/state_machine.h"

namespace diorama {
namespace {

FrameWalk* innermostWalk = nullptr;  // Main thread only, as entities are.

}  // namespace

struct FrameWalk::Direct {
    const std::type_info* native = nullptr;
    UpdateStretch update = nullptr;
};

std::vector<FrameWalk::Direct>& FrameWalk::Directs() {
    static std::vector<Direct> directs;
    return directs;
}

void FrameWalk::Know(int typeId, const std::type_info& native, UpdateStretch update) {
    std::vector<Direct>& directs = Directs();
    if (directs.size() <= static_cast<std::size_t>(typeId)) directs.resize(typeId + 1);
    directs[typeId] = {.native = &native, .update = update};
}

FrameWalk::UpdateStretch FrameWalk::DirectUpdate(const CSOComponent& component) {
    const std::vector<Direct>& directs = Directs();
    const auto typeId = static_cast<std::size_t>(component.Type().Id());
    if (typeId >= directs.size() || !directs[typeId].update) return nullptr;
    // Made under the name of a class that it derives from, it is updated through the table.
    const std::type_info& native = typeid(component);
    if (&native != directs[typeId].native && native != *directs[typeId].native) return nullptr;
    return directs[typeId].update;
}

void FrameWalk::Run(CObject& root) {
    if (walking_) return;
    if (stale_) Rebuild(root);

    struct Scope {
        explicit Scope(FrameWalk& walk) : walk(walk) {
            walk.walking_ = true;
            walk.outer_ = std::exchange(innermostWalk, &walk);
        }
        ~Scope() {
            innermostWalk = walk.outer_;
            walk.walking_ = false;
            // What the walk had passed when its events came waits for the next one.
            walk.pending_.swap(walk.later_);
            walk.later_.clear();
            // Last, since what they free may change entities.
            std::exchange(walk.kept_, {}).clear();
        }
        FrameWalk& walk;
    } scope(*this);
    Walk();
}

void FrameWalk::Rebuild(CObject& root) {
    stale_ = false;
    visits_.clear();
    components_.clear();
    states_.clear();
    pending_.clear();
    later_.clear();
    List(root);
    ListStretches();
}

void FrameWalk::List(CObject& entity) {
    if (entity.childrenGroup_) {
        for (const Ref<CObject>& child : entity.childrenGroup_->Children()) {
            if (!child->Destroying()) List(*child);
        }
    }
    const auto add = [this](const Ref<CSOBaseComponent>& each) {
        auto& component = static_cast<CSOComponent&>(*each);
        component.Books().frameSlot = static_cast<std::uint32_t>(components_.size());
        components_.push_back(&component);
    };
    entity.abilities_.ForEach(add);
    const auto abilitiesEnd = static_cast<std::uint32_t>(components_.size());
    entity.views_.ForEach(add);

    const auto visit = static_cast<std::uint32_t>(visits_.size());
    const bool evtsPending = entity.evts_ && entity.evts_->HasQueued();
    entity.frameSlot_ = visit;
    visits_.push_back({
        .entity = &entity,
        .abilitiesEnd = abilitiesEnd,
        .viewsEnd = static_cast<std::uint32_t>(components_.size()),
        .evtsPending = evtsPending,
    });
    if (entity.stateMachine_) states_.push_back(visit);
    if (evtsPending) pending_.push_back(visit);
}

void FrameWalk::ListStretches() {
    stretches_.clear();
    const auto size = static_cast<std::uint32_t>(components_.size());
    UpdateStretch direct = size ? DirectUpdate(*components_[0]) : nullptr;
    for (std::uint32_t slot = 0; slot < size;) {
        // Each component is asked once: `following` is the direct update of the one at `end`.
        std::uint32_t end = slot + 1;
        UpdateStretch following = nullptr;
        while (end < size && (following = DirectUpdate(*components_[end])) == direct && direct) {
            ++end;
        }
        if (direct && end - slot >= kShortestDirectStretch) {
            ListStrided(slot, end, direct);
        } else {
            AddStretch({.begin = slot, .end = end, .update = &UpdateVirtual});
        }
        slot = end;
        direct = following;
    }
}

void FrameWalk::ListStrided(std::uint32_t begin, std::uint32_t end, UpdateStretch update) {
    const auto distance = [this](std::uint32_t from) {
        return static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(components_[from + 1]) -
                                           reinterpret_cast<std::uintptr_t>(components_[from]));
    };
    // Slabs hand out blocks side by side, or in the reverse order of their freeing; a new chunk,
    // or a block that was freed in between, breaks the stride.
    for (std::uint32_t slot = begin; slot < end;) {
        std::uint32_t last = slot;
        const std::ptrdiff_t stride = slot + 1 < end ? distance(slot) : 0;
        while (last + 1 < end && distance(last) == stride) ++last;
        if (last + 1 - slot >= kShortestStridedStretch) {
            AddStretch({.begin = slot,
                        .end = last + 1,
                        .update = update,
                        .first = components_[slot],
                        .stride = stride});
            slot = last + 1;
        } else {
            AddStretch({.begin = slot, .end = slot + 1, .update = update});
            ++slot;
        }
    }
}

void FrameWalk::AddStretch(Stretch stretch) {
    if (!stretches_.empty()) {
        Stretch& before = stretches_.back();
        if (!stretch.first && !before.first && before.update == stretch.update) {
            before.end = stretch.end;
            return;
        }
    }
    stretches_.push_back(stretch);
}

void FrameWalk::Walk() {
    // The hooks only ever strike entries out, and list stops ahead of the walk, so that neither
    // components_ nor what has been done of the stops moves meanwhile.
    std::ranges::sort(pending_);
    next_ = 0;
    stretch_ = 0;
    statesDone_ = 0;
    pendingDone_ = 0;
    stopsDone_ = 0;

    for (;;) {
        stopAt_ = NextStop().position;
        UpdateUntilStop();
        // A stop that was listed meanwhile may have come before the one that the updates ran to.
        const Stop stop = NextStop();
        if (next_ < stop.position) continue;
        if (stop.order == kNoSlot) return;

        stopsDone_ = stop.order + 1;
        Visit& visit = visits_[stop.order / 2];
        if (stop.order % 2 == 0) {
            ++statesDone_;
            if (visit.entity) {
                if (const Ref<CSOStateMachine> machine = visit.entity->stateMachine_) {
                    machine->Update();
                }
            }
        } else {
            ++pendingDone_;
            if (std::exchange(visit.evtsPending, false) && visit.entity) {
                const Ref entity(visit.entity);
                if (entity->evts_ && entity->evts_->HasQueued()) entity->ProcessEvts();
            }
        }
    }
}

void FrameWalk::UpdateUntilStop() {
    while (next_ < stopAt_) {
        while (stretches_[stretch_].end <= next_) ++stretch_;
        // The hooks leave stretches_ as it is while the walk goes on.
        const Stretch& stretch = stretches_[stretch_];
        stretch.update(*this, stretch);
    }
}

void FrameWalk::UpdateVirtual(FrameWalk& walk, const Stretch& stretch) {
    const std::uint32_t end = stretch.end;
    CSOComponent* const* const components = walk.components_.data();
    // The cursor stays in a register: next_ only tells a hook where the walk is, and a hook may
    // bring stopAt_ nearer.
    for (std::uint32_t slot = walk.next_; slot < end && slot < walk.stopAt_; ++slot) {
        walk.next_ = slot + 1;
        // One that removes itself, or destroys its entity, is kept until the walk ends.
        if (CSOComponent* component = components[slot]) {
            LoggingFailure([&] { component->OnUpdate(); });
        }
    }
}

FrameWalk::Stop FrameWalk::NextStop() const {
    Stop next{.order = kNoSlot, .position = static_cast<std::uint32_t>(components_.size())};
    if (statesDone_ < states_.size()) next = StateStop(states_[statesDone_]);
    if (pendingDone_ < pending_.size()) {
        const Stop evts = EvtsStop(pending_[pendingDone_]);
        if (evts.order < next.order) next = evts;
    }
    return next;
}

FrameWalk::Stop FrameWalk::StateStop(std::uint32_t visit) const {
    return {.order = 2 * visit, .position = visits_[visit].abilitiesEnd};
}

FrameWalk::Stop FrameWalk::EvtsStop(std::uint32_t visit) const {
    return {.order = 2 * visit + 1, .position = visits_[visit].viewsEnd};
}

void FrameWalk::MarkEvtsPending(const CObject& entity) {
    const std::uint32_t visit = entity.frameSlot_;
    if (visit >= visits_.size() || visits_[visit].entity != &entity) return;
    if (std::exchange(visits_[visit].evtsPending, true)) return;  // It is listed already.
    if (!walking_) return pending_.push_back(visit);

    const Stop stop = EvtsStop(visit);
    if (stop.order < stopsDone_ || stop.position < next_) return later_.push_back(visit);
    const auto ahead = pending_.begin() + static_cast<std::ptrdiff_t>(pendingDone_);
    pending_.insert(std::upper_bound(ahead, pending_.end(), visit), visit);
    stopAt_ = std::min(stopAt_, stop.position);
}

void FrameWalk::Forget(const CObject& entity) {
    for (FrameWalk* walk = innermostWalk; walk; walk = walk->outer_) walk->Strike(entity);
}

void FrameWalk::Forget(const CSOComponent& component) {
    for (FrameWalk* walk = innermostWalk; walk; walk = walk->outer_) walk->Strike(component);
}

void FrameWalk::Strike(const CObject& entity) {
    const std::uint32_t slot = entity.frameSlot_;
    if (slot >= visits_.size() || visits_[slot].entity != &entity) return;
    visits_[slot].entity = nullptr;
    const std::uint32_t begin = slot == 0 ? 0 : visits_[slot - 1].viewsEnd;
    for (std::uint32_t each = begin; each < visits_[slot].viewsEnd; ++each) Strike(each);
}

void FrameWalk::Strike(const CSOComponent& component) {
    const std::uint32_t slot = component.Books().frameSlot;
    if (slot < components_.size() && components_[slot] == &component) Strike(slot);
}

void FrameWalk::Strike(std::uint32_t slot) {
    if (CSOComponent* component = std::exchange(components_[slot], nullptr)) {
        kept_.emplace_back(component);
        // The updates under way end with the one that struck it, and the walk takes them up
        // again through components_, which now tells what to skip.
        if (slot >= next_) stopAt_ = std::min(stopAt_, next_);
    }
}

}  // namespace diorama

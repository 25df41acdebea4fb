#include "entity/frame_walk.h"

#include <algorithm>
#include <utility>

#include "entity/ability.h"
#include "entity/group.h"
#include "entity/hook_guard.h"
#include "entity/state_machine.h"

namespace diorama {
namespace {

FrameWalk* innermostWalk = nullptr;  // Main thread only, as entities are.

}  // namespace

void FrameWalk::Update(CSOComponent* component) {
    // One that removes itself, or destroys its entity, is kept until the walk ends.
    if (component) LoggingFailure([&] { component->OnUpdate(); });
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
    List(root);
}

void FrameWalk::List(CObject& entity) {
    if (entity.childrenGroup_) {
        for (const Ref<CObject>& child : entity.childrenGroup_->Children()) {
            if (!child->Destroying()) List(*child);
        }
    }
    const auto add = [this](const Ref<CSOBaseComponent>& each) {
        auto& component = static_cast<CSOComponent&>(*each);
        component.frameSlot_ = static_cast<std::uint32_t>(components_.size());
        components_.push_back(&component);
    };
    entity.abilities_.ForEach(add);
    const auto abilitiesEnd = static_cast<std::uint32_t>(components_.size());
    entity.views_.ForEach(add);

    entity.frameSlot_ = static_cast<std::uint32_t>(visits_.size());
    visits_.push_back({
        .entity = &entity,
        .abilitiesEnd = abilitiesEnd,
        .viewsEnd = static_cast<std::uint32_t>(components_.size()),
        .state = entity.stateMachine_ != nullptr,
        .evtsPending = entity.evts_ && entity.evts_->HasQueued(),
    });
}

void FrameWalk::Walk() {
    // The hooks only ever strike entries out, so neither array moves meanwhile.
    std::uint32_t next = 0;
    const auto count = static_cast<std::uint32_t>(components_.size());
    for (std::uint32_t index = 0; index < std::min(count, kAhead); ++index) Prefetch(index);
    for (Visit& visit : visits_) {
        for (; next < visit.abilitiesEnd; ++next) {
            if (next + kAhead < count) Prefetch(next + kAhead);
            Update(components_[next]);
        }
        if (visit.state && visit.entity) {
            if (const Ref<CSOStateMachine> machine = visit.entity->stateMachine_) machine->Update();
        }
        for (; next < visit.viewsEnd; ++next) {
            if (next + kAhead < count) Prefetch(next + kAhead);
            Update(components_[next]);
        }
        if (std::exchange(visit.evtsPending, false) && visit.entity) {
            const Ref entity(visit.entity);
            if (entity->evts_ && entity->evts_->HasQueued()) entity->ProcessEvts();
        }
    }
}

// The header, which the call reads, and the line where the fields of the component's own class
// begin, which its update most likely does.
void FrameWalk::Prefetch(std::uint32_t slot) const {
    if (const auto* bytes = reinterpret_cast<const char*>(components_[slot])) {
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + sizeof(CSOEvtComponent));
    }
}

void FrameWalk::MarkEvtsPending(const CObject& entity) {
    const std::uint32_t slot = entity.frameSlot_;
    if (slot < visits_.size() && visits_[slot].entity == &entity) visits_[slot].evtsPending = true;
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
    const std::uint32_t slot = component.frameSlot_;
    if (slot < components_.size() && components_[slot] == &component) Strike(slot);
}

void FrameWalk::Strike(std::uint32_t slot) {
    if (CSOComponent* component = std::exchange(components_[slot], nullptr)) {
        kept_.emplace_back(component);
    }
}

}  // namespace diorama

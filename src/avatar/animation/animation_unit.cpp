/*
 * Keeps animations in a vector where the index of a slot is the animation's layer, so taking one
 * out empties its slot and leaves the rest where they are. Walks that update, pause, resume or
 * stop animations run over a copy of the slots. TakeOut compares generation_ around its callback
 * to learn whether the unit was disposed of or initialised meanwhile.
 */
#include "avatar/animation/animation_unit.h"

#include <algorithm>

#include "base/snapshot.h"

namespace diorama {

void AnimationUnit::Init(std::string id) {
    constexpr std::size_t kInitialSlots = 64;
    id_ = std::move(id);
    ++generation_;
    animationPool_.clear();
    animationPool_.reserve(kInitialSlots);
}

void AnimationUnit::Update() {
    for (const Slot& animation : Snapshot(animationPool_)) {
        if (animation) animation->Update();
    }
}

void AnimationUnit::Stop(const Animation& animationAsset, bool reset) {
    if (const Slot animation = Find(animationAsset)) animation->Stop(reset);
}

void AnimationUnit::PauseAll() {
    for (const Slot& animation : Living(animationPool_)) animation->Pause();
}

void AnimationUnit::Resume(const Animation& animationAsset) {
    if (const Slot animation = Find(animationAsset)) animation->Resume();
}

void AnimationUnit::ResumeAll() {
    for (const Slot& animation : Living(animationPool_)) animation->Resume();
}

IAnimationPlayer::Animations AnimationUnit::GetPlayingAnim() const {
    // Animations whose instance is gone still count here, unlike in Living.
    return RowsWhere([](const BaseOrmAnimation&) { return true; });
}

void AnimationUnit::Dispose() {
    ++generation_;
    onComplete.Clear();
    onRemove.Clear();
    // The pool is emptied before the first animation is disposed of, so code reached from there
    // finds nothing in it.
    const Snapshot animations(animationPool_);
    animationPool_.clear();
    for (const Slot& animation : animations) {
        if (animation) animation->Dispose();
    }
}

AnimationUnit::Slot AnimationUnit::Find(const Animation& animationAsset) {
    for (Slot& animation : animationPool_) {
        // Emptied and not erased, so that the slots behind it still match their animations' Layer.
        if (animation && !animation->AnimIns) animation = nullptr;
        if (animation && animation->Is(animationAsset)) return animation;
    }
    return nullptr;
}

void AnimationUnit::Place(const Slot& animation) {
    // The pool grows only when it has no empty slot. With {A, null, B} the newcomer gets index and
    // Layer 1; with {A, B} it is appended as 2.
    auto slot = std::ranges::find(animationPool_, Slot());
    if (slot == animationPool_.end()) slot = animationPool_.emplace(slot);
    *slot = animation;
    animation->Layer = static_cast<int>(slot - animationPool_.begin());
}

bool AnimationUnit::TakeOut(const Animation& animationAsset) {
    const unsigned generation = generation_;
    bool found = false;
    for (const Slot& animation : Snapshot(animationPool_)) {
        if (!animation || !animation->Is(animationAsset)) continue;
        // Looked up again in the live pool, since a callback for an earlier match may have moved
        // or removed this one.
        const auto slot = std::ranges::find(animationPool_, animation);
        if (slot == animationPool_.end()) continue;
        *slot = nullptr;
        found = true;
        animation->Stop(/*reset=*/true);
        onRemove(animation->AnimationAsset, animation->AnimIns);
        if (generation_ == generation) LetGo(animation);
    }
    return found;
}

IAnimationPlayer::Animations AnimationUnit::RowsWhere(
    const std::function<bool(const BaseOrmAnimation&)>& wanted) const {
    IAnimationPlayer::Animations rows;
    for (const Slot& animation : animationPool_) {
        if (animation && wanted(*animation)) rows.push_back(&animation->AnimationAsset);
    }
    return rows;
}

AnimationUnit::Living::Living(const std::vector<Slot>& slots) {
    for (const Slot& animation : slots) {
        if (animation && animation->AnimIns) push_back(animation);
    }
}

}  // namespace diorama

/*
 * Plays a prop's animations from a pool, and keeps removed ones for the next add of the same row
 * and instance. Add looks among the kept ones before it builds a new animation, then connects the
 * finish callback, places it in the pool and plays it. When an animation ends, that callback
 * reports it and removes it.
 */
#include "avatar/animation/prop_animation_unit.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"

namespace diorama {

void PropAnimationUnit::Init(std::string id) {
    kept_.clear();
    kept_.reserve(kKept);
    AnimationUnit::Init(std::move(id));
}

void PropAnimationUnit::Dispose() {
    kept_.clear();
    AnimationUnit::Dispose();
}

void PropAnimationUnit::Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
                            const Options& playOptions) {
    Ref<OrmPropAnimation> added = TakeKept(animationAsset, animIns);
    if (!added) added = New<OrmPropAnimation>(animationAsset, animIns);
    added->PlayFinishCallBack = {this, &PropAnimationUnit::PlayAnimationFinishCallBack};
    // Goes into the pool before it plays, so that Remove can find it there if Play fails.
    Place(added);
    if (!added->Play(playOptions)) Remove(animationAsset);
}

void PropAnimationUnit::Play(const Animation& animationAsset) {
    if (const Slot animation = Find(animationAsset)) animation.Cast<OrmPropAnimation>()->Play({});
}

void PropAnimationUnit::RemoveAll() {
    const unsigned generation = generation_;
    // The pool is emptied before anything stops, so what a listener adds during the loop is not
    // swept away with the rest.
    const Living living(animationPool_);
    animationPool_.clear();
    for (const Slot& animation : living) {
        animation->Stop(/*reset=*/true);
        onRemove(animation->AnimationAsset, animation->AnimIns);
        // Once a listener has caused generation_ to change, the remaining animations are still
        // stopped and reported, but no longer kept.
        if (generation_ == generation) LetGo(animation);
    }
}

void PropAnimationUnit::StopAll() {
    for (const Slot& animation : Living(animationPool_)) animation->Stop(/*reset=*/true);
}

void PropAnimationUnit::LetGo(const Slot& animation) {
    if (!animation->AnimIns) return;
    // Makes room before the push, so kept_ never holds more than 8 and stays within what Init
    // reserved.
    if (kept_.size() >= kKept) kept_.erase(kept_.begin());
    kept_.push_back(animation.Cast<OrmPropAnimation>());
}

Ref<OrmPropAnimation> PropAnimationUnit::TakeKept(const Animation& animationAsset,
                                                  const Ref<engine::Node>& animIns) {
    std::erase_if(kept_, [](const auto& animation) { return !animation->AnimIns; });
    const auto kept = std::ranges::find_if(kept_, [&](const auto& animation) {
        // Rows are compared by address, not by id, because a kept animation goes on reading the
        // very row it refers to.
        return &animation->AnimationAsset == &animationAsset && animation->AnimIns == animIns;
    });
    if (kept == kept_.end()) return nullptr;
    // Moved out rather than copied: a second reference in kept_ would make the count below 2, and
    // nothing would ever be reused.
    Ref<OrmPropAnimation> animation = std::move(*kept);
    kept_.erase(kept);
    // One that someone still holds, or whose instance has other timelines now, is not reused.
    return animation->ReferenceCount() == 1 && animation->Rewind() ? animation : nullptr;
}

bool PropAnimationUnit::IsAnimationInPool(const Animation& animationAsset) {
    return std::ranges::any_of(animationPool_,
                               [&](const Slot& each) { return each && each->Is(animationAsset); });
}

IAnimationPlayer::Animations PropAnimationUnit::GetInStateAnimations(
    engine::PlayState state) const {
    return RowsWhere([state](const BaseOrmAnimation& each) {
        return each.AnimIns && each.HasInStateNode(state);
    });
}

void PropAnimationUnit::PlayAnimationFinishCallBack(const Animation& animationAsset) {
    const Slot animation = Find(animationAsset);
    // Reported before the removal, so a listener can still find the animation in the pool.
    onComplete(animationAsset, animation ? animation->AnimIns : nullptr);
    Remove(animationAsset);
}

}  // namespace diorama

#include "avatar/animation/prop_animation_unit.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"

namespace diorama {

void PropAnimationUnit::Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
                            const Options& playOptions) {
    const auto added = New<OrmPropAnimation>(animationAsset, animIns);
    added->PlayFinishCallBack = {this, &PropAnimationUnit::PlayAnimationFinishCallBack};
    Place(added);
    if (!added->Play(playOptions)) Remove(animationAsset);
}

void PropAnimationUnit::Play(const Animation& animationAsset) {
    if (const Slot animation = Find(animationAsset)) animation.Cast<OrmPropAnimation>()->Play({});
}

void PropAnimationUnit::RemoveAll() {
    const std::vector<Slot> living = Living();
    animationPool_.clear();
    for (const Slot& animation : living) {
        animation->Stop(/*reset=*/true);
        onRemove(animation->AnimationAsset, animation->AnimIns);
    }
}

void PropAnimationUnit::StopAll() {
    for (const Slot& animation : Living()) animation->Stop(/*reset=*/true);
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
    onComplete(animationAsset, animation ? animation->AnimIns : nullptr);
    Remove(animationAsset);
}

}  // namespace diorama

#pragma once

#include "avatar/animation/animation_unit.h"

namespace diorama {

/// Plays a prop's animations side by side. Nothing conflicts, not even two of one row.
class PropAnimationUnit final : public AnimationUnit {
public:
    using AnimationUnit::Init;

    void Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
             const Options& playOptions) override;

    /// Restarts it from its current node, with default options.
    void Play(const Animation& animationAsset);

    void Remove(const Animation& animationAsset) override { TakeOut(animationAsset); }
    void RemoveAll() override;
    void StopAll() override;

    /// Even if its instance is gone.
    bool IsAnimationInPool(const Animation& animationAsset) override;

    /// Those that have a director in that state.
    IAnimationPlayer::Animations GetInStateAnimations(engine::PlayState state) const;

private:
    void PlayAnimationFinishCallBack(const Animation& animationAsset);
};

}  // namespace diorama

#pragma once

#include "avatar/animation/animation_unit.h"

namespace diorama {

/// Plays a prop's animations side by side. Nothing conflicts, not even two of one row.
///
/// An animation that is removed is kept, a few at a time, and the next add of its row to its
/// instance plays it again: a prop that plays one row after another, or one row over and over,
/// then builds its chain, records its handles and copies its timelines' clips only once.
class PropAnimationUnit final : public AnimationUnit {
public:
    /// How many removed animations are kept for their next add; the oldest goes first.
    static constexpr std::size_t kKept = 8;

    void Init(std::string id);
    void Dispose() override;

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
    void LetGo(const Slot& animation) override;

    /// The kept animation of that row on that instance, taken from the kept ones, or empty.
    Ref<OrmPropAnimation> TakeKept(const Animation& animationAsset,
                                   const Ref<engine::Node>& animIns);

    std::vector<Ref<OrmPropAnimation>> kept_;
};

}  // namespace diorama

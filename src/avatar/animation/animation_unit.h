#pragma once

#include "avatar/animation/animation_player.h"
#include "avatar/animation/orm_animation.h"
#include "base/snapshot.h"

namespace diorama {

/// The animations of one avatar or prop, each in a numbered slot. The manager keeps and ticks it,
/// and everyone else reaches it through a player.
///
/// Any callback may change the slots or dispose of the unit, so no walk here holds on to them.
class AnimationUnit : public Object {
public:
    using Animation = ::Asset::Animation;
    using Options = IAnimationPlayer::Options;

    const std::string& ID() const { return id_; }

    void Update();

    virtual void Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
                     const Options& playOptions) = 0;
    virtual void Remove(const Animation& animationAsset) = 0;
    virtual void RemoveAll() = 0;

    // Stopping and pausing leave an animation in its slot.

    void Stop(const Animation& animationAsset, bool reset);
    virtual void StopAll() = 0;

    /// Stops it: only PauseAll pauses.
    virtual void Pause(const Animation& animationAsset) { Stop(animationAsset, true); }
    virtual void PauseAll();
    virtual void Resume(const Animation& animationAsset);
    virtual void ResumeAll();

    virtual bool IsAnimationInPool(const Animation& animationAsset) = 0;

    /// All of them, whatever their state.
    IAnimationPlayer::Animations GetPlayingAnim() const;

    /// Stops everything without a callback, and drops the callbacks.
    virtual void Dispose();

    IAnimationPlayer::Callback onComplete;
    IAnimationPlayer::Callback onRemove;

protected:
    using Slot = Ref<BaseOrmAnimation>;

    /// Drops the animations that it had, without stopping them.
    void Init(std::string id);

    /// The first of that row. Slots on the way whose instance is gone are emptied.
    Slot Find(const Animation& animationAsset);

    /// Into the first empty slot.
    void Place(const Slot& animation);

    /// Empties every slot of that row, and tells whether there was one.
    bool TakeOut(const Animation& animationAsset);

    /// The rows of the animations that `wanted` picks.
    IAnimationPlayer::Animations RowsWhere(
        const std::function<bool(const BaseOrmAnimation&)>& wanted) const;

    /// A copy of the slots, without the empty ones and those whose instance is gone.
    class Living : public ScratchVector<Slot> {
    public:
        explicit Living(const std::vector<Slot>& slots);
    };

    /// An animation has been taken out of its slot, stopped and its removal told.
    virtual void LetGo(const Slot&) {}

    std::vector<Slot> animationPool_;

    /// Changes when the unit is disposed of or initialised: work that began before is then void.
    unsigned generation_ = 0;

private:
    std::string id_;
};

}  // namespace diorama

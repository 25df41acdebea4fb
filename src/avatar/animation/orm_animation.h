#pragma once

#include "avatar/animation/animation_nodes.h"
#include "avatar/animation/human_timeline_handler_util.h"
#include "catalog/forward.h"
#include "services/users/slot_bites.h"

namespace diorama {

/// An animation that has been added to a unit: a chain of nodes, one for each step of the row's
/// graph whose timeline the instance has. With no node it counts as playing and never ends.
class BaseOrmAnimation : public Object {
public:
    /// Whether it is that row's, which goes by the id.
    bool Is(const ::Asset::Animation& row) const;

    /// With `reset`, the handles go back.
    virtual void Stop(bool reset);
    void Pause();
    void Resume();
    void Update();

    /// Stops it for good.
    void Dispose();

    /// Readies one that was stopped to be played again from the start of its chain, as a new one
    /// would be. False if its instance has other timelines for the row's steps now.
    bool Rewind();

    bool IsPlaying() const { return isPlaying_; }
    bool HasInStateNode(engine::PlayState state) const;

    const ::Asset::Animation& AnimationAsset;
    const Ref<engine::Node> AnimIns;
    int Layer = 0;

    /// Of the last play; defaults if that had none.
    Ref<OrmAnimPlayOptions> PlayOptions;

    /// Called when the last pass has ended.
    Action<const ::Asset::Animation&> PlayFinishCallBack;

protected:
    using Options = Ref<OrmAnimPlayOptions>;

    BaseOrmAnimation(const ::Asset::Animation& animation, const Ref<engine::Node>& animIns)
        : AnimationAsset(animation), AnimIns(animIns) {}

    template <class NodeType>
    void BuildChain();

    /// Calls `step` with each director that the row's steps name, in order, and tells whether there
    /// was a "Timelines" node to look in.
    template <class Step>
    bool ForEachStep(Step step) const;

    /// Keeps the options, and counts the passes afresh.
    void BeginPlay(const Options& playOptions);

    /// Empty if the chain is.
    Ref<AnimationNode> CurrentNode() const;
    bool HasNextNode() const { return current_ + 1 < nodeList_.size(); }
    bool IsChain() const { return nodeList_.size() > 1; }

    HumanTimelineHandlerUtil handlerUtil_;
    bool isPlaying_ = false;

private:
    void PlayNextNodeCallBack();
    void PlayNodeFinishCallBack();

    /// Called on the current node before it plays, and on a node that the chain moves away from.
    virtual void EnterNode(AnimationNode&, const Options&) {}
    virtual void LeaveNode(AnimationNode& node) = 0;

    /// The last node has ended, and the animation with it if `isFinal`.
    virtual void EndPass(AnimationNode& last, bool isFinal) = 0;

    std::vector<Ref<AnimationNode>> nodeList_;
    bool defaultOptions_ = false;  // PlayOptions were made here, for a play that had none.
    std::size_t current_ = 0;
    int remainingLoopCount_ = 0;
    bool loopForever_ = false;
};

/// Plays on one layer of an avatar.
class OrmAvatarAnimation final : public BaseOrmAnimation {
public:
    /// Stops all timelines of the instance.
    OrmAvatarAnimation(const ::Asset::Animation& animation, const Ref<engine::Node>& animIns,
                       const Ref<IAvatarContentProvider>& avatar);

    /// Starts its current node, on `Layer`. False if the instance is gone.
    bool Play(const Options& playOptions);

    /// Also fades its layer out.
    void Stop(bool reset) override;

    /// Whether it conflicts with an animation of those body parts.
    bool CheckAvatarMask(SlotBites maskSlot) const;

private:
    void EnterNode(AnimationNode& node, const Options& options) override;
    void LeaveNode(AnimationNode& node) override { node.Stop(); }
    void EndPass(AnimationNode& last, bool isFinal) override;

    Weak<IAvatarContentProvider> avatar_;
    SlotBites parts_;
    Ref<engine::BodyMask> originAvatarMask_;
    TrackRecords records_;
};

/// Plays a prop's own timelines.
class OrmPropAnimation final : public BaseOrmAnimation {
public:
    OrmPropAnimation(const ::Asset::Animation& animation, const Ref<engine::Node>& instance);

    /// Starts its current node. False if the instance is gone.
    bool Play(const Options& playOptions);

private:
    void LeaveNode(AnimationNode& node) override { node.Pause(); }
    void EndPass(AnimationNode& last, bool) override { last.Pause(); }
};

}  // namespace diorama

/*
 * Runs the steps of an animation row as a chain of nodes, of which one is current, in one variant
 * for avatars and one for props. The constructor builds the chain and Play starts the current
 * node. Update asks that node whether it has ended, then moves on to the next one or closes the
 * pass. A closed pass starts again at the first node, or clears isPlaying_ and calls
 * PlayFinishCallBack.
 */
#include "avatar/animation/orm_animation.h"

#include <algorithm>

#include "avatar/animation/animation_mgr.h"
#include "avatar/animation/animation_util.h"
#include "avatar/model/actor_interfaces.h"
#include "base/snapshot.h"
#include "catalog/pavra_schema.pb.h"

namespace diorama {
namespace {

using engine::Director;
using engine::Node;

Ref<Node> TimelinesOf(const Ref<Node>& instance) {
    return instance ? instance->FindDeep("Timelines") : nullptr;
}

void StopAllTimelines(const Ref<Node>& instance) {
    const Ref<Node> timelines = TimelinesOf(instance);
    if (!timelines) return;
    // Goes through a copy of the children, so the loop stays valid if stopping or hiding one
    // changes the list.
    for (const Ref<Node>& child : Snapshot(timelines->Children())) {
        if (const auto director = child->GetComponent<Director>()) {
            director->Stop();
            director->initialTime = 0;
        }
        child->SetActive(false);
    }
}

// What is not copied falls back to its default: after a node played at speed 2 from second 3, the
// next gets speed 1 and initial time 0. A new object leaves the caller's options as they were.
Ref<OrmAnimPlayOptions> OptionsForSuccessor(const Ref<OrmAnimPlayOptions>& options) {
    if (!options) return nullptr;
    const auto next = New<OrmAnimPlayOptions>();
    next->autoResetHandles = options->autoResetHandles;
    next->muted = options->muted;
    next->deferredEvaluate = options->deferredEvaluate;
    return next;
}

}  // namespace

// The chain

template <class Step>
bool BaseOrmAnimation::ForEachStep(Step step) const {
    const Ref<Node> timelines = TimelinesOf(AnimIns);
    if (!timelines) return false;
    for (const ::Asset::TimelineNode& each : AnimationAsset.animation_graph()) {
        const Ref<Node> child = timelines->Find(each.timeline_name());
        const Ref<Director> director = child ? child->GetComponent<Director>() : nullptr;
        // A step without a child or director of its name is passed over, so the chain may be
        // shorter than the graph. Two steps that name one timeline give two nodes on the same
        // director.
        if (director) step(director, each.loopcount());
    }
    return true;
}

template <class NodeType>
void BaseOrmAnimation::BuildChain() {
    ForEachStep([this](const Ref<Director>& director, int loopCount) {
        director->GetNode()->SetActive(false);
        nodeList_.push_back(New<NodeType>(director, loopCount));
    });
}

bool BaseOrmAnimation::Rewind() {
    if (!AnimIns) return false;
    std::size_t index = 0;
    bool same = true;
    ForEachStep([&](const Ref<Director>& director, int) {
        same = same && index < nodeList_.size() && nodeList_[index]->Drives(*director);
        ++index;
    });
    // `index` now holds the number of steps found. With three nodes and two matching steps `same`
    // is still true, and only the count tells them apart. Nothing has been changed up to here, so
    // a refusal leaves the animation as it was.
    if (!same || index != nodeList_.size()) return false;
    for (const Ref<AnimationNode>& node : nodeList_) node->Deactivate();
    current_ = 0;
    isPlaying_ = false;
    return true;
}

bool BaseOrmAnimation::Is(const ::Asset::Animation& row) const {
    return AnimationAsset.animation_id() == row.animation_id();
}

Ref<AnimationNode> BaseOrmAnimation::CurrentNode() const {
    return current_ < nodeList_.size() ? nodeList_[current_] : nullptr;
}

void BaseOrmAnimation::BeginPlay(const Options& playOptions) {
    // Nobody writes to the options of a play, so defaults made for the last play serve again.
    if (playOptions || !defaultOptions_ || !PlayOptions) {
        PlayOptions = playOptions ? playOptions : New<OrmAnimPlayOptions>();
        defaultOptions_ = !playOptions;
    }
    // A count of 0 gives one pass and 3 gives three. A negative count sets loopForever_, and the 1
    // stored beside it is never counted down.
    loopForever_ = PlayOptions->loopCount < 0;
    remainingLoopCount_ = std::max(PlayOptions->loopCount, 1);
}

void BaseOrmAnimation::Update() {
    // Held by a counted reference, since a listener may dispose of the animation, which clears
    // nodeList_ while this node is still running.
    const Ref<AnimationNode> node = CurrentNode();
    if (node && node->Update()) HasNextNode() ? PlayNextNodeCallBack() : PlayNodeFinishCallBack();
}

// In these two, a listener of the timeline that is left may stop the animation or dispose of it.

void BaseOrmAnimation::PlayNextNodeCallBack() {
    const Ref<AnimationNode> ended = CurrentNode();
    LeaveNode(*ended);
    if (!isPlaying_) return;

    ++current_;
    const Ref<AnimationNode> next = CurrentNode();
    const Options options = OptionsForSuccessor(ended->PlayOptions());
    EnterNode(*next, options);
    next->Play(options);
}

void BaseOrmAnimation::PlayNodeFinishCallBack() {
    // For a count of 2, the first end leaves 1 and the chain goes round again; the second leaves 0
    // and is final.
    const bool isFinal = !loopForever_ && --remainingLoopCount_ < 1;
    EndPass(*CurrentNode(), isFinal);
    if (!isPlaying_) return;
    if (isFinal) {
        // Cleared before the callback, so that a Play made from within it keeps the true it sets.
        // Nothing here touches the animation afterwards, as the listener may remove it.
        isPlaying_ = false;
        return PlayFinishCallBack(AnimationAsset);
    }

    current_ = 0;
    const Ref<AnimationNode> first = CurrentNode();
    // A chain comes back to its first node from another one, so it enters it again, with the
    // options that node last had. A lone node was never left and needs no second entry.
    if (IsChain()) EnterNode(*first, first->PlayOptions());
    first->Reset();
}

void BaseOrmAnimation::Stop(bool reset) {
    // Cleared before the nodes stop: the two callbacks above check it to learn that a listener
    // stopped the animation. The nodes are walked in a copy, because Dispose may empty the list
    // meanwhile.
    isPlaying_ = false;
    for (const Ref<AnimationNode>& node : Snapshot(nodeList_)) node->Stop();
    if (reset) handlerUtil_.ResetHandleChildren();
}

// Only the current node's timeline runs, so only that one is paused and resumed.

void BaseOrmAnimation::Pause() {
    isPlaying_ = false;
    if (const auto node = CurrentNode()) node->Pause();
}

void BaseOrmAnimation::Resume() {
    // Does nothing if it is playing already, so the node is not resumed twice.
    if (std::exchange(isPlaying_, true)) return;
    if (const auto node = CurrentNode()) node->Resume();
}

void BaseOrmAnimation::Dispose() {
    Stop(/*reset=*/true);
    nodeList_.clear();
}

bool BaseOrmAnimation::HasInStateNode(engine::PlayState state) const {
    return std::ranges::any_of(nodeList_,
                               [state](const auto& node) { return node->IsInState(state); });
}

// On an avatar

OrmAvatarAnimation::OrmAvatarAnimation(const ::Asset::Animation& animation,
                                       const Ref<Node>& animIns,
                                       const Ref<IAvatarContentProvider>& avatar)
    : BaseOrmAnimation(animation, animIns),
      avatar_(avatar),
      parts_(AnimationUtil::PartsOf(animation)),
      originAvatarMask_(OrmAnimationMgr::Instance()->GetCombineMaskBySlotBites(parts_)) {
    // Also reaches the timelines that the row does not name, which BuildChain would leave running.
    StopAllTimelines(animIns);
    BuildChain<AvatarAnimationNode>();
}

bool OrmAvatarAnimation::Play(const Options& playOptions) {
    BeginPlay(playOptions);
    // The records are made for the value that Layer has now, so Layer must be set before Play.
    records_ = TrackRecords::ForPlay(Layer, playOptions);
    if (!AnimIns || !avatar_) return false;

    handlerUtil_.InitHandles(AnimIns, avatar_->GetAvatarObj());
    isPlaying_ = true;
    if (const auto node = CurrentNode()) {
        EnterNode(*node, playOptions);
        node->Play(playOptions);
    }
    return true;
}

void OrmAvatarAnimation::Stop(bool reset) {
    AnimationUtil::EndLayer(avatar_, Layer);
    BaseOrmAnimation::Stop(reset);
}

bool OrmAvatarAnimation::CheckAvatarMask(SlotBites maskSlot) const {
    return AnimationUtil::IsConflic(parts_, maskSlot);
}

void OrmAvatarAnimation::EnterNode(AnimationNode& node, const Options& options) {
    const Ref<IAvatarContentProvider> avatar = avatar_;
    if (!avatar) return;
    // The nodes share this record, and only Play assigns records_ again. Cleared on entering the
    // first of two nodes, it is therefore still off for the last, for which HasNextNode is false.
    if (HasNextNode())
        records_.body->crossFade = false;  // The steps of a chain join by themselves.
    // The cast holds because the constructor fills the chain with AvatarAnimationNode only.
    static_cast<AvatarAnimationNode&>(node).Bind(*avatar, Layer == 0 ? nullptr : originAvatarMask_,
                                                 records_, options);
}

// Between passes a lone node is left as it is and merely reset by the caller, while a chain stops
// its last node before the first takes over.
void OrmAvatarAnimation::EndPass(AnimationNode& last, bool isFinal) {
    if (isFinal) {
        AnimationUtil::EndLayer(avatar_, Layer);
    } else if (IsChain()) {
        last.Stop();
    }
}

// On a prop

OrmPropAnimation::OrmPropAnimation(const ::Asset::Animation& animation, const Ref<Node>& instance)
    : BaseOrmAnimation(animation, instance) {
    // Other timelines of the instance are left alone, since a prop may be playing them side by
    // side with this one.
    BuildChain<PropAnimationNode>();
}

bool OrmPropAnimation::Play(const Options& playOptions) {
    if (!AnimIns) return false;
    BeginPlay(playOptions);
    // The reset below works from these records, so they are taken first. With no owner, no handle
    // is left out for lying elsewhere.
    handlerUtil_.InitHandles(AnimIns, nullptr);
    handlerUtil_.ResetHandleChildren();
    isPlaying_ = true;
    // Passes on the kept options rather than the argument, which is null when the unit restarts an
    // animation.
    if (const auto node = CurrentNode()) node->Play(PlayOptions);
    return true;
}

}  // namespace diorama

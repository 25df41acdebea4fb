/*
 * Runs an avatar's animations on the mixer layers that their slots number. Add takes out what
 * conflicts, puts the newcomer into a freed slot or else through Place, and then starts it. A
 * finished animation comes back through PlayAnimationFinishCallBack, which removes it at the end
 * of the frame. Removal ends in RefreshLayer, which closes the gaps and restarts the rest. The
 * pool and spacialPlayer_ both drive the body, so starting one stops the other.
 */
#include "avatar/animation/avatar_animation_unit.h"

#include <algorithm>

#include "avatar/animation/animation_util.h"
#include "avatar/model/actor_interfaces.h"
#include "base/snapshot.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/timeline/animation_mixer.h"
#include "kit/timer_utility.h"

namespace diorama {
namespace {

using engine::Node;

// The cast relies on Add, which puts only OrmAvatarAnimation objects into this pool.
bool Conflicts(const BaseOrmAnimation& animation, SlotBites parts) {
    return static_cast<const OrmAvatarAnimation&>(animation).CheckAvatarMask(parts);
}

}  // namespace

void AvatarAnimationUnit::Init(std::string id,
                               const Ref<IAvatarContentProvider>& dressUpController) {
    AnimationUnit::Init(std::move(id));
    avatar_ = dressUpController;
    spacialPlayer_ = {};
}

void AvatarAnimationUnit::Dispose() {
    // Listeners go first, so that the teardown reaches none of them; avatar_ goes last, once
    // everything that plays on it has been stopped.
    onReplace.Clear();
    onPlay.Clear();
    AnimationUnit::Dispose();
    spacialPlayer_.Stop();
    avatar_ = nullptr;
}

bool AvatarAnimationUnit::IsAvatarReady() const {
    // Body() must come first: it is null without an avatar, which keeps the calls on avatar_ from
    // being reached.
    return Body() && avatar_->GetHead() && avatar_->GetAvatarObj();
}

Ref<Node> AvatarAnimationUnit::Body() const {
    return avatar_ ? avatar_->GetBody() : nullptr;
}

// Starting

void AvatarAnimationUnit::Add(const Animation& animationAsset, const Ref<Node>& animIns,
                              const Options& playOptions) {
    if (!IsAvatarReady()) return Remove(animationAsset);

    // Another instance of a known row does not count as known, and goes on to ReplaceConflicting.
    if (const Slot known = Find(animationAsset); known && (!animIns || known->AnimIns == animIns)) {
        if (playOptions) playOptions->autoResetHandles = true;
        Play(animationAsset, playOptions);
        return onRemove(animationAsset, animIns);
    }

    const Slot added = New<OrmAvatarAnimation>(animationAsset, animIns, avatar_);
    added->PlayFinishCallBack = {this, &AvatarAnimationUnit::PlayAnimationFinishCallBack};
    ReplaceConflicting(added);
    // Comes after the placing, because PlayAnimation ignores what is not in the pool and the layer
    // must be set by then.
    PlayAnimation(added, playOptions);
}

// With A on part 1, B on part 2 and C on part 3, a newcomer on parts 1 and 3 takes slot 0 from A,
// leaves B alone and empties slot 2. That gap stays until Place fills it or RefreshLayer closes
// it.
void AvatarAnimationUnit::ReplaceConflicting(const Slot& added) {
    const unsigned generation = generation_;
    const SlotBites parts = AnimationUtil::PartsOf(added->AnimationAsset);
    bool placed = false;
    // Walks by index against the current size, as the callbacks below may grow or shrink the pool.
    for (std::size_t index = 0; index < animationPool_.size(); ++index) {
        const Slot old = animationPool_[index];
        if (!old || old == added || !Conflicts(*old, parts)) continue;

        // By its slot alone once the new one is in, which may be another instance of the same row.
        if (placed && old->Is(added->AnimationAsset)) {
            animationPool_[index] = nullptr;
            old->Stop(/*reset=*/true);
            onRemove(old->AnimationAsset, old->AnimIns);
        } else {
            TakeOut(old->AnimationAsset);
        }
        // The unit was disposed of or initialised by a callback. The newcomer is then in no slot,
        // so the PlayAnimation that follows in Add skips it.
        if (generation != generation_) return;
        // A callback may also have shrunk the pool or refilled this slot; the newcomer then waits
        // for the next freed one, or for Place.
        if (!placed && index < animationPool_.size() && !animationPool_[index]) {
            animationPool_[index] = added;
            added->Layer = static_cast<int>(index);
            placed = true;
        }
        onReplace(old->AnimationAsset, old->AnimIns);
    }
    if (!placed && generation == generation_) Place(added);
}

void AvatarAnimationUnit::Play(const Animation& animationAsset, const Options& playOptions) {
    if (!IsAvatarReady()) return Remove(animationAsset);
    PlayAnimation(Find(animationAsset), playOptions);
    // Looked up again, since a callback during the start may have taken it out; listeners then get
    // a null instance.
    const Slot animation = Find(animationAsset);
    onPlay(animationAsset, animation ? animation->AnimIns : nullptr);
}

void AvatarAnimationUnit::PlaySceneObject(const Ref<Node>& animObj, int index,
                                          const Options& playOptions) {
    StopAll();
    // Holds the avatar for the whole call, as avatar_ is only a weak reference.
    if (const Ref<IAvatarContentProvider> avatar = avatar_) {
        spacialPlayer_.PlaySceneObject(*avatar, animObj, index, playOptions);
    }
}

void AvatarAnimationUnit::PlayAnimation(const Slot& animation, const Options& playOptions) {
    spacialPlayer_.Stop();

    // A callback may have removed it on the way here.
    if (animation && std::ranges::count(animationPool_, animation) > 0) {
        static_cast<OrmAvatarAnimation&>(*animation).Play(playOptions);
    }
}

// Removing

void AvatarAnimationUnit::Remove(const Animation& animationAsset) {
    if (TakeOut(animationAsset)) RefreshLayer();
}

void AvatarAnimationUnit::RemoveAll() {
    // Uses TakeOut and not Remove, so that animations still waiting their turn are not restarted
    // after each removal; the layers are refreshed once at the end.
    for (const Animation* row : GetPlayingAnim()) TakeOut(*row);
    RefreshLayer();
    ResetRootJoint();
}

void AvatarAnimationUnit::RefreshLayer() {
    // Slots {A, null, B} become {A, B}, and B moves from layer 2 to layer 1. Each one is then
    // played again, with the options it had, to appear on its new layer.
    std::erase_if(animationPool_, [](const Slot& each) { return !each || !each->AnimIns; });
    for (int layer = 0; const Slot& animation : animationPool_) animation->Layer = layer++;
    for (const Slot& animation : Snapshot(animationPool_)) {
        PlayAnimation(animation, Options(animation->PlayOptions));
    }

    const Ref<Node> body = Body();
    const auto mixer = body ? body->GetComponent<engine::AnimationMixer>() : nullptr;
    if (!mixer) return;
    // Layers above the last slot may still show an animation that has moved down. With two
    // animations and four mixer layers, 3 and 2 are stopped. Layer 0 is left alone even when the
    // pool is empty.
    const int top = std::max(static_cast<int>(animationPool_.size()) - 1, 0);
    for (int layer = mixer->LayerCount() - 1; layer > top; --layer) mixer->Layer(layer)->Stop();
}

void AvatarAnimationUnit::ResetRootJoint() const {
    const Ref<Node> body = Body();
    const Ref<Node> joint = body ? body->Find("DeformationSystem/root_jnt") : nullptr;
    if (joint) joint->ResetLocal();
}

void AvatarAnimationUnit::PlayAnimationFinishCallBack(const Animation& animationAsset) {
    const Slot animation = Find(animationAsset);
    // The instance is taken now because Remove has emptied the slot by the time onComplete is
    // raised. The row is held by pointer, so it must outlive the frame.
    const auto finish = [this, row = &animationAsset, generation = generation_,
                         instance = animation ? animation->AnimIns : nullptr] {
        if (generation != generation_) return;
        Remove(*row);
        onComplete(*row, instance);
    };
    // Put off so that the animation is not stopped and taken out from within its own finish
    // callback.
    TimerUtility::WaitForEndOfFrame({this, finish});
}

// Stopping and resuming

void AvatarAnimationUnit::StopAll() {
    for (const Slot& animation : Snapshot(animationPool_)) {
        if (animation) animation->Stop(/*reset=*/true);
    }
    spacialPlayer_.Stop();
    ResetRootJoint();
}

void AvatarAnimationUnit::Pause(const Animation& animationAsset) {
    AnimationUnit::Pause(animationAsset);
    spacialPlayer_.Stop();
}

void AvatarAnimationUnit::PauseAll() {
    AnimationUnit::PauseAll();
    spacialPlayer_.Stop();
}

void AvatarAnimationUnit::Resume(const Animation& animationAsset) {
    IsAvatarReady() ? AnimationUnit::Resume(animationAsset) : Remove(animationAsset);
}

void AvatarAnimationUnit::ResumeAll() {
    if (IsAvatarReady()) return AnimationUnit::ResumeAll();
    const auto rows = GetPlayingAnim();
    // Goes from the last row back, so that no removal shifts those still to come: of {A, B, C}, C
    // goes first while A and B keep layers 0 and 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) Remove(**row);
}

IAnimationPlayer::Animations AvatarAnimationUnit::GetConflicAnims(
    const Animation& animationAsset) const {
    const SlotBites parts = AnimationUtil::PartsOf(animationAsset);
    return RowsWhere([parts](const BaseOrmAnimation& each) { return Conflicts(each, parts); });
}

}  // namespace diorama

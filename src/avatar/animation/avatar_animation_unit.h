#pragma once

#include "avatar/animation/animation_unit.h"
#include "avatar/animation/avatar_spacial_player.h"

namespace diorama {

/// Plays an avatar's animations together, each on the mixer layer of its slot. That of layer 0
/// moves the whole body, and the others only their own parts.
///
/// While the avatar lacks its body, head or root, adding, playing or resuming an animation removes
/// it instead.
class AvatarAnimationUnit final : public AnimationUnit {
public:
    void Init(std::string id, const Ref<IAvatarContentProvider>& dressUpController);

    /// Replaces the animations that it conflicts with. One that is there already is restarted.
    void Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
             const Options& playOptions) override;

    /// Restarts it from its current node.
    void Play(const Animation& animationAsset, const Options& playOptions);
    void PlaySceneObject(const Ref<engine::Node>& animObj, int index, const Options& playOptions);

    /// The others move down, and restart.
    void Remove(const Animation& animationAsset) override;
    void RemoveAll() override;

    void StopAll() override;
    void Pause(const Animation& animationAsset) override;
    void PauseAll() override;
    void Resume(const Animation& animationAsset) override;
    void ResumeAll() override;

    bool IsAnimationInPool(const Animation& animationAsset) override {
        return Find(animationAsset) != nullptr;
    }
    IAnimationPlayer::Animations GetConflicAnims(const Animation& animationAsset) const;

    void Dispose() override;

    IAnimationPlayer::Callback onReplace;
    IAnimationPlayer::Callback onPlay;

private:
    bool IsAvatarReady() const;
    Ref<engine::Node> Body() const;

    /// Takes out what conflicts with the animation, and gives it the first of their slots.
    void ReplaceConflicting(const Slot& added);
    void PlayAnimation(const Slot& animation, const Options& playOptions);
    void RefreshLayer();
    void ResetRootJoint() const;
    void PlayAnimationFinishCallBack(const Animation& animationAsset);

    Weak<IAvatarContentProvider> avatar_;
    AvatarSpacialPlayer spacialPlayer_;
};

}  // namespace diorama

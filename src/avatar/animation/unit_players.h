#pragma once

#include "avatar/animation/avatar_animation_unit.h"
#include "avatar/animation/prop_animation_unit.h"

namespace diorama {

/// What the two kinds of player share: each is a pooled front over one unit. Once disposed of, it
/// has an empty unit that nobody ticks, for as long as its former user holds it.
template <class Unit>
class UnitPlayer : public Object, public IAnimationPlayer {
public:
    /// Lets go of the unit that it had, so that the pool can hand that out again.
    void Clear() { unit_ = nullptr; }

    /// `removeUnit` takes the unit from the manager, by its id.
    void InitInstance(const Ref<Unit>& unit, Action<const std::string&> removeUnit) {
        unit_ = unit;
        removeUnit_ = std::move(removeUnit);
    }

    Callback& OnComplete() override { return unit_->onComplete; }
    Callback& OnRemove() override { return unit_->onRemove; }

    void Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
             const Options& playOptions) override {
        Pinned()->Add(animationAsset, Ref(animIns), Options(playOptions));
    }
    void StopAll() override { Pinned()->StopAll(); }
    void Pause(const Animation& animationAsset) override { Pinned()->Pause(animationAsset); }
    void PauseAll() override { Pinned()->PauseAll(); }
    void Resume(const Animation& animationAsset) override { Pinned()->Resume(animationAsset); }
    void ResumeAll() override { Pinned()->ResumeAll(); }
    void Remove(const Animation& animationAsset) override { Pinned()->Remove(animationAsset); }
    void RemoveAll() override { Pinned()->RemoveAll(); }

    bool IsAnimationInPool(const Animation& animationAsset) const override {
        return unit_->IsAnimationInPool(animationAsset);
    }
    Animations GetPlayingAnimtions() const override { return unit_->GetPlayingAnim(); }

    void Dispose() override;

protected:
    /// The unit, kept from reuse for the length of a call that runs callbacks.
    Ref<Unit> Pinned() const { return unit_; }

private:
    Ref<Unit> unit_;
    Action<const std::string&> removeUnit_;
};

class AvatarAnimationPlayer final : public UnitPlayer<AvatarAnimationUnit> {
public:
    Callback& OnReplace() override { return Pinned()->onReplace; }
    Callback& OnPlay() override { return Pinned()->onPlay; }

    void Play(const Animation& animationAsset, const Options&) override {
        Pinned()->Play(animationAsset, nullptr);
    }
    void PlaySceneObject(const Ref<engine::Node>& animObj, int index,
                         const Options& playOptions) override {
        Pinned()->PlaySceneObject(animObj, index, playOptions);
    }
    void Stop(const Animation& animationAsset, bool reset) override {
        Pinned()->Stop(animationAsset, reset);
    }

    bool TryGetConflicAnims(const Animation& animationAsset, Animations& conflicAnims) override;
    bool IsPlaying() const override { return true; }
    Animations GetInStateAnimations(engine::PlayState state) const override;
};

class PropAnimationPlayer final : public UnitPlayer<PropAnimationUnit> {
public:
    /// Never raised.
    Callback& OnReplace() override { return onReplace_; }
    Callback& OnPlay() override { return onPlay_; }

    void Play(const Animation& animationAsset, const Options&) override;
    void PlaySceneObject(const Ref<engine::Node>&, int, const Options&) override;

    /// Always resets the handles.
    void Stop(const Animation& animationAsset, bool) override {
        Pinned()->Stop(animationAsset, true);
    }

    bool TryGetConflicAnims(const Animation&, Animations&) override;
    bool IsPlaying() const override {
        return !GetInStateAnimations(engine::PlayState::Playing).empty();
    }
    Animations GetInStateAnimations(engine::PlayState state) const override {
        return Pinned()->GetInStateAnimations(state);
    }

    void Dispose() override;

private:
    Callback onReplace_;
    Callback onPlay_;
};

}  // namespace diorama

#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "catalog/forward.h"
#include "engine/timeline/director.h"

namespace diorama {

struct OrmAnimPlayOptions;

/// Plays animations on one avatar or prop. An animation is its catalogue row, and two rows with the
/// same `animation_id` are the same one. What a kind of player cannot do throws
/// NotImplementedError.
class IAnimationPlayer {
public:
    using Animation = ::Asset::Animation;
    using Animations = std::vector<const Animation*>;
    using Options = Ref<OrmAnimPlayOptions>;

    /// The row, and its instance if there is one.
    using Callback = Event<const Animation&, const Ref<engine::Node>&>;

    virtual ~IAnimationPlayer() = default;

    virtual Callback& OnComplete() = 0;
    virtual Callback& OnRemove() = 0;
    virtual Callback& OnReplace() = 0;
    virtual Callback& OnPlay() = 0;

    /// `animIns` is an instance of the animation's template.
    virtual void Add(const Animation& animationAsset, const Ref<engine::Node>& animIns,
                     const Options& playOptions) = 0;
    virtual void Play(const Animation& animationAsset, const Options& playOptions) = 0;

    /// Plays one timeline of an object that has no row.
    virtual void PlaySceneObject(const Ref<engine::Node>& animObj, int index,
                                 const Options& playOptions) = 0;

    virtual void Stop(const Animation& animationAsset, bool reset) = 0;
    virtual void StopAll() = 0;
    virtual void Pause(const Animation& animationAsset) = 0;
    virtual void PauseAll() = 0;
    virtual void Resume(const Animation& animationAsset) = 0;
    virtual void ResumeAll() = 0;
    virtual void Remove(const Animation& animationAsset) = 0;
    virtual void RemoveAll() = 0;

    virtual bool TryGetConflicAnims(const Animation& animationAsset, Animations& conflicAnims) = 0;
    virtual bool IsAnimationInPool(const Animation& animationAsset) const = 0;
    virtual bool IsPlaying() const = 0;
    virtual Animations GetInStateAnimations(engine::PlayState state) const = 0;
    virtual Animations GetPlayingAnimtions() const = 0;

    /// The player must not be used afterwards.
    virtual void Dispose() = 0;
};

}  // namespace diorama

#pragma once

#include "avatar/animation/human_timeline.h"

namespace diorama {

/// One step of an animation's chain: a timeline that plays some number of times. It measures its
/// progress by its own count of frame time.
class AnimationNode : public Object {
public:
    /// A `loopCount` below 1 loops for ever.
    AnimationNode(const Ref<engine::Director>& director, int loopCount)
        : timeline_(director), totalLoopCount_(loopCount) {}

    /// `playOptions` may be empty.
    void Play(const Ref<OrmAnimPlayOptions>& playOptions);

    /// Plays once more, whatever its loop count, with the options that it had.
    void Reset();

    virtual void Stop();
    virtual void Pause();
    virtual void Resume();

    /// Tells whether its last loop has ended in this frame.
    bool Update();

    bool IsInState(engine::PlayState state) const;

    /// Whether its timeline is that director's.
    bool Drives(const engine::Director& director) const {
        return timeline_.GetDirector().get() == &director;
    }

    /// Leaves its director's node inactive, as a chain that is built leaves it.
    void Deactivate() const { timeline_.SetActive(false); }
    const Ref<OrmAnimPlayOptions>& PlayOptions() const { return playOptions_; }

protected:
    HumanTimeline timeline_;
    float elapsedTime_ = 0;

private:
    bool LoopsForever() const { return totalLoopCount_ < 1; }
    void StartTimeline();

    /// Asked once the count has run out.
    virtual bool CheckPlayableDirectorEnd() const { return true; }

    Ref<OrmAnimPlayOptions> playOptions_;
    int totalLoopCount_;
    int remainingLoopCount_ = 0;
    double animDuration_ = 0;
    bool isPlaying_ = false;
};

/// A node whose timeline is bound to an avatar, from Bind until it stops.
class AvatarAnimationNode final : public AnimationNode {
public:
    using AnimationNode::AnimationNode;

    void Bind(const IAvatarContentProvider& avatar, const Ref<engine::BodyMask>& avatarMask,
              const TrackRecords& records, const Ref<OrmAnimPlayOptions>& playOptions);
    void Stop() override;
};

/// A node whose timeline keeps its authored bindings. It also waits for its director to reach the
/// end, so that the prop is left in its last pose.
class PropAnimationNode final : public AnimationNode {
public:
    using AnimationNode::AnimationNode;

    void Pause() override;
    void Resume() override;

private:
    bool CheckPlayableDirectorEnd() const override;
};

}  // namespace diorama

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/math.h"
#include "base/task.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

/// A change that plays out over time, from the next Phase::Tween on, whether or not it is kept.
/// It ends by completing, by being killed, or silently when its target is gone; references to it
/// then test false.
///
///     TweenScale(node, Vector3(1.1f), 0.4f)->SetEase(Ease::InOutSine)->SetLoops(-1,
///     LoopType::Yoyo); co_await TweenMove(node, home, 0.3f)->Finished();
///
/// Start values are read when it starts to play, after any delay. An exception from a callback is
/// logged. Times are seconds of scaled time.
class Tween : public Object {
public:
    /// Sets a value from the eased progress, which runs from 0 to 1 and may overshoot.
    using Apply = std::function<void(float)>;

    /// The general tween: `begin` reads the start values and gives what applies the rest. Neither
    /// is called once `target` is gone, so they may use it through a plain pointer.
    static Ref<Tween> Make(const Ref<Object>& target, float duration, std::function<Apply()> begin);

    /// From what `get` gives to `end`, for any value that can be scaled and added.
    template <class T, class Get, class Set>
    static Ref<Tween> To(const Ref<Object>& target, Get get, Set set, T end, float duration) {
        return Make(target, duration, [=]() -> Apply {
            return [=, start = T(get())](float t) { set(LerpUnclamped(start, end, t)); };
        });
    }

    /// Calls `action` after `delay`, unless killed first.
    static Ref<Tween> DelayedCall(float delay, Action<> action);

    /// Each kills every match, and tells how many there were.
    static int KillTarget(const Ref<Object>& target, bool complete = false);
    static int KillId(std::string_view id, bool complete = false);
    static bool IsTweening(const Ref<Object>& target);

    /// The ease is OutQuad unless set; a sequence's is Linear.
    Ref<Tween> SetEase(Ease ease);
    Ref<Tween> SetEase(Curve curve);
    Ref<Tween> SetDelay(float seconds);

    /// A negative count never ends.
    Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    Ref<Tween> SetId(std::string id);
    Ref<Tween> SetTarget(const Ref<Object>& target);
    Ref<Tween> SetUnscaledTime();

    /// With this off it only pauses when it completes, and can be restarted.
    Ref<Tween> SetAutoKill(bool autoKill);

    /// Plays it backwards: from the end value, which it takes at once, to the present one.
    Ref<Tween> From();

    Ref<Tween> OnStart(Action<> action);
    Ref<Tween> OnUpdate(Action<> action);
    Ref<Tween> OnComplete(Action<> action);

    /// However it ends.
    Ref<Tween> OnKill(Action<> action);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    /// Plays again from the same start values.
    void Restart();

    /// Jumps to the end and completes; an endless tween ignores it.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !Expired(); }
    bool IsPlaying() const { return IsActive() && !paused_; }

    /// With its delay and loops; infinite if it is endless.
    float Length() const;

    /// Done once it has completed or been killed.
    Task<> Finished();

protected:
    explicit Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

    /// Hands it to the frame loop.
    void Enlist();

    float duration_;
    Ease ease_ = Ease::OutQuad;

private:
    friend class Sequence;
    friend class TweenRunner;

    /// Shows the state at `progress` of one pass.
    virtual void Show(float progress);
    virtual void Release() {}

    /// Goes to `time` since it was made, and runs the callbacks that are due.
    void Seek(float time);
    float ProgressAt(float played) const;
    bool TargetGone() const { return hasTarget_ && !target_; }
    void SignalFinished();

    std::function<Apply()> begin_;
    Apply apply_;
    std::optional<Curve> curve_;
    Weak<Object> target_;
    std::string id_;
    Action<> onStart_, onUpdate_, onComplete_, onKill_;
    std::optional<TaskSource<>> finished_;
    float time_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool hasTarget_ = false;
    bool nested_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool backwards_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
};

/// Tweens on a common time line. It takes over those that it is given: from then on they play, and
/// are killed, only with it. Killing by target finds a sequence through any of its parts' targets.
class Sequence final : public Tween {
public:
    static Ref<Sequence> Create();

    /// After all that is there.
    Ref<Sequence> Append(const Ref<Tween>& tween);
    Ref<Sequence> AppendInterval(float seconds);
    Ref<Sequence> AppendCallback(Action<> action);

    /// Together with the last one that was appended.
    Ref<Sequence> Join(const Ref<Tween>& tween);

    /// An endless tween is played once.
    Ref<Sequence> Insert(float time, const Ref<Tween>& tween);

private:
    friend class TweenRunner;

    struct Part {
        float start;
        Ref<Tween> tween;
    };

    Sequence() : Tween(0) { ease_ = Ease::Linear; }
    void Show(float progress) override;
    void Release() override;

    std::vector<Part> parts_;  // In order of start.
    float lastAppend_ = 0;
    float shown_ = 0;
};

}  // namespace engine

/*
 * Runs tweens: one shared TweenRunner holds them, and in each frame's tween phase moves those that
 * are not paused or nested through Seek. Seek turns time into progress, and Show hands that to the
 * apply function, which `begin_` makes on first use. A Sequence is a tween whose Show seeks its
 * parts, so nested tweens get their time from it and not from the runner. Callbacks may kill,
 * restart or create tweens at nearly any point, hence the pins, the snapshots and the repeated
 * checks of IsActive.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

void Call(const Action<>& action) {
    if (action) Guarded(Action<>(action));  // A copy: it may kill the tween that holds it.
}

}  // namespace

class TweenRunner {
public:
    template <class Matches>
    int Kill(Matches matches, bool complete) {
        int count = 0;
        // A snapshot, because the callbacks of a killed tween may add tweens to the list.
        for (const Ref<Tween>& tween : Snapshot(tweens)) {
            // Nested tweens belong to their sequence, which is matched and killed as a whole.
            if (!tween || tween->nested_ || !matches(*tween)) continue;
            tween->Kill(complete);
            ++count;
        }
        return count;
    }

    static bool Targets(const Tween& tween, const Ref<Object>& target) {
        if (tween.hasTarget_ && target.get() && tween.target_ == target) return true;
        // A sequence counts as aimed at whatever its parts, at any depth, are aimed at.
        const auto* sequence = dynamic_cast<const Sequence*>(&tween);
        return sequence && std::ranges::any_of(sequence->parts_, [&](const Sequence::Part& part) {
                   return Targets(*part.tween, target);
               });
    }

    std::vector<Ref<Tween>> tweens;

private:
    void Advance() {
        // Tweens made by callbacks during this walk are not in the snapshot and first move in the
        // next frame.
        const Snapshot playing(tweens);
        for (const Ref<Tween>& tween : playing) {
            if (!tween || tween->nested_) continue;
            if (tween->TargetGone()) {
                tween->Kill();
            } else if (!tween->paused_) {
                tween->Seek(tween->time_ +
                            (tween->unscaled_ ? Time::UnscaledDelta() : Time::Delta()));
            }
        }
        // Dead tweens leave here, after the walk; nested ones live on through their sequence's
        // parts.
        std::erase_if(tweens, [](const Ref<Tween>& tween) { return !tween || tween->nested_; });
    }

    Connection eachFrame_ = OnPhase(Phase::Tween).Connect([this] { Advance(); });
};

Ref<Tween> Tween::Make(const Ref<Object>& target, float duration, std::function<Apply()> begin) {
    const auto tween = Ref<Tween>::Adopt(new Tween(duration));
    tween->begin_ = std::move(begin);
    tween->Enlist();
    return tween->SetTarget(target);
}

Ref<Tween> Tween::DelayedCall(float delay, Action<> action) {
    return Make(nullptr, delay, nullptr)->OnComplete(std::move(action));
}

int Tween::KillTarget(const Ref<Object>& target, bool complete) {
    return Global<TweenRunner>::Get().Kill(
        [&](const Tween& tween) { return TweenRunner::Targets(tween, target); }, complete);
}

int Tween::KillId(std::string_view id, bool complete) {
    return Global<TweenRunner>::Get().Kill(
        [&](const Tween& tween) { return !id.empty() && tween.id_ == id; }, complete);
}

bool Tween::IsTweening(const Ref<Object>& target) {
    return std::ranges::any_of(Global<TweenRunner>::Get().tweens, [&](const Ref<Tween>& tween) {
        return tween->IsPlaying() && TweenRunner::Targets(*tween, target);
    });
}

void Tween::Enlist() {
    // The list holds a reference, so a caller may drop the one it got back and the tween still
    // plays.
    Global<TweenRunner>::Get().tweens.emplace_back(this);
}

Ref<Tween> Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_.reset();
    return this;
}

Ref<Tween> Tween::SetEase(Curve curve) {
    curve_ = std::move(curve);
    return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return this;
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    // A negative count means endless; 0 is taken as one pass.
    loops_ = count == 0 ? 1 : count;
    loopType_ = type;
    return this;
}

Ref<Tween> Tween::SetId(std::string id) {
    id_ = std::move(id);
    return this;
}

Ref<Tween> Tween::SetTarget(const Ref<Object>& target) {
    // The first target guards what `begin_` points to, and so cannot be exchanged.
    if (hasTarget_) return this;
    target_ = target;
    // A null target leaves this false, so a delayed call can still be given a target later.
    hasTarget_ = target.get() != nullptr;
    return this;
}

Ref<Tween> Tween::SetUnscaledTime() {
    unscaled_ = true;
    return this;
}

Ref<Tween> Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return this;
}

Ref<Tween> Tween::From() {
    backwards_ = true;
    // Shown at once, even before any delay: the begin function reads the current value now, and
    // the node jumps to the far end.
    if (!TargetGone()) Show(0);
    return this;
}

Ref<Tween> Tween::OnStart(Action<> action) {
    onStart_ = std::move(action);
    return this;
}

Ref<Tween> Tween::OnUpdate(Action<> action) {
    onUpdate_ = std::move(action);
    return this;
}

Ref<Tween> Tween::OnComplete(Action<> action) {
    onComplete_ = std::move(action);
    return this;
}

Ref<Tween> Tween::OnKill(Action<> action) {
    onKill_ = std::move(action);
    return this;
}

void Tween::Restart() {
    if (!IsActive()) return;
    // `started_` is left set, so OnStart does not run again. The time must be 0 before Show, since
    // a sequence tells a restart from a loop by it.
    time_ = 0;
    paused_ = completed_ = false;
    if (started_ && !TargetGone()) Show(0);
}

void Tween::Complete() {
    // An endless tween has no end to seek to and is left as it is.
    if (loops_ > 0 && !completed_) Seek(Length());
}

void Tween::Kill(bool complete) {
    const Ref pin(this);
    if (complete) Complete();
    // Complete may already have killed it, through `autoKill_`.
    if (!IsActive()) return;
    Expire();
    Release();
    // Frees what the callbacks captured, which may include a reference to this very tween.
    onStart_ = onUpdate_ = onComplete_ = nullptr;
    Call(std::exchange(onKill_, nullptr));
    SignalFinished();
}

float Tween::Length() const {
    // The delay counts once, not per loop: a delay of 0.5 and two loops of 1 give 2.5.
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : delay_ + duration_ * loops_;
}

Task<> Tween::Finished() {
    if (!IsActive() || completed_) return {};
    if (!finished_) finished_.emplace();
    return finished_->GetTask();
}

void Tween::SignalFinished() {
    // Emptied before the result is set, so code that resumes there finds no stale task.
    if (const auto finished = std::exchange(finished_, std::nullopt)) finished->SetResult();
}

void Tween::Show(float progress) {
    if (!apply_ && begin_) apply_ = begin_();
    if (apply_) apply_(backwards_ ? 1 - progress : progress);
}

float Tween::ProgressAt(float played) const {
    // Without this case the end of the last loop would count as the start of another: two loops of
    // 1 at 2 would give pass 2 and `t` = 0.
    const bool over = loops_ > 0 && played >= duration_ * loops_;
    const float passes = duration_ > 0 ? played / duration_ : 0;
    const float pass = over ? loops_ - 1 : std::floor(passes);
    float t = over || duration_ == 0 ? 1 : passes - pass;
    // Odd passes run backwards: 1.25 into loops of 1 is pass 1 with `t` = 0.25, shown as 0.75. An
    // even number of loops thus ends at the start.
    if (loopType_ == LoopType::Yoyo && std::fmod(pass, 2.0f) == 1) t = 1 - t;
    // The curve is stretched over the pass, whatever its own duration.
    return curve_ ? curve_->Evaluate(t * curve_->Duration()) : Eased(ease_, t);
}

void Tween::Seek(float time) {
    if (!IsActive() || TargetGone()) return;
    const Ref pin(this);
    // A callback may drop the last other reference to the target while the apply function still
    // uses it.
    const Ref<Object> targetPin = target_;
    const bool over = time >= Length();
    time_ = time;
    // Nothing happens during the first delay, nor when a completed tween is sought past its end
    // again. Once started, a time before the delay does go on, and shows the start: that is how a
    // sequence rewinds its parts.
    if ((time < delay_ && !started_) || (over && completed_)) return;
    completed_ = over;

    if (!std::exchange(started_, true)) Call(onStart_);
    // OnStart may have killed the tween or its target.
    if (!IsActive() || TargetGone()) return;
    const float played = over ? duration_ * loops_ : time - delay_;
    if (!Guarded([&] { Show(played < 0 ? 0 : ProgressAt(played)); })) return Kill();
    Call(onUpdate_);
    if (!over || !IsActive()) return;

    // Paused before the callback, since doing it afterwards would undo a Restart made there.
    paused_ = true;
    Call(onComplete_);
    if (!completed_ || nested_) return;  // The callback may have restarted it.
    autoKill_ ? Kill() : SignalFinished();
}

Ref<Sequence> Sequence::Create() {
    const auto sequence = Ref<Sequence>::Adopt(new Sequence);
    sequence->Enlist();
    return sequence;
}

Ref<Sequence> Sequence::Append(const Ref<Tween>& tween) {
    // Remembers where this part starts, for Join: after appending 1 second and then 2, a joined
    // tween starts at 1, beside the second.
    lastAppend_ = duration_;
    return Join(tween);
}

Ref<Sequence> Sequence::AppendInterval(float seconds) {
    return Append(Make(nullptr, seconds, nullptr));
}

Ref<Sequence> Sequence::AppendCallback(Action<> action) {
    return Append(DelayedCall(0, std::move(action)));
}

Ref<Sequence> Sequence::Join(const Ref<Tween>& tween) {
    return Insert(lastAppend_, tween);
}

Ref<Sequence> Sequence::Insert(float time, const Ref<Tween>& tween) {
    if (!tween || !IsActive()) return this;
    tween->nested_ = true;
    // An endless part would make the sequence itself infinitely long, so it plays once.
    tween->loops_ = std::max(tween->loops_, 1);
    // Parts stay sorted by start, and those with equal starts keep the order in which they were
    // added.
    parts_.insert(std::ranges::upper_bound(parts_, time, {}, &Part::start), {time, tween});
    duration_ = std::max(duration_, time + tween->Length());
    return this;
}

void Sequence::Show(float progress) {
    const float time = progress * duration_;
    // Callbacks of the parts may insert others or kill the sequence while it walks them.
    const Snapshot parts(parts_);
    const auto seek = [&](const Part& part, float to) {
        // The end is named outright, since the sum that gave it may round short.
        const float local = to >= duration_ ? part.tween->Length() : to - part.start;
        // A part not yet reached is left alone, but one that has played is sought back even to
        // before its start. `completed_` covers parts of no length, such as callbacks, whose time
        // never rises above 0.
        if (local >= 0 || part.tween->time_ > 0 || part.tween->completed_) part.tween->Seek(local);
    };

    if (time >= shown_) {
        for (const Part& part : parts) seek(part, time);
    } else {
        // A pass that wraps round is played to its end first. Then later parts are undone before
        // earlier ones, which may share their values.
        const bool wrapped = loopType_ == LoopType::Restart && time_ > 0;
        if (wrapped) std::ranges::for_each(parts, [&](const Part& part) { seek(part, duration_); });
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            // -1 lies before even a part that starts at 0, so a callback there is reset and not
            // fired by the rewind. A yoyo really plays backwards, and so goes to `time`.
            seek(*part, loopType_ == LoopType::Restart ? -1 : time);
        }
        if (wrapped) std::ranges::for_each(parts, [&](const Part& part) { seek(part, time); });
    }
    shown_ = time;

    // Like any tween, it ends with what it moves.
    const auto gone = [](const Part& part) { return part.tween->TargetGone(); };
    if (std::ranges::any_of(parts, gone)) Kill();
}

void Sequence::Release() {
    // The list is emptied first, so that OnKill callbacks do not find parts that are being killed.
    for (const Part& part : std::exchange(parts_, {})) part.tween->Kill();
}

}  // namespace engine

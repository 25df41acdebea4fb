#pragma once

#include "base/event.h"
#include "engine/timeline/animated.h"
#include "engine/timeline/timeline.h"

namespace engine {

/// A director that is stopped, or has never played, reports Paused.
enum class PlayState { Paused, Playing };

/// What happens at the end: stay on the last frame and go on playing it, start again, or stop.
BOOST_DEFINE_ENUM_CLASS(EndMode, Hold, Loop, None)

/// Plays a Timeline. Deactivating or disabling it stops it.
class Director final : public Animated {
public:
    Director() : Animated(Stage::Drive) {}

    /// Starts at the present time, or resumes. The first evaluation is in this frame's animation
    /// phase, and time runs from the next.
    void Play();
    void Pause();

    /// Does nothing unless it was started and then paused.
    void Resume();

    /// Goes back to `initialTime` and speed 1, and raises `stopped` if it had been started.
    void Stop();

    /// Applies the present time, playing or not: inside this call, or in the next animation phase.
    void Evaluate();
    void DeferredEvaluate() { evaluationOwed_ = true; }

    PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }

    /// From the first Play or Evaluate until Stop.
    bool IsStarted() const { return graph_ != nullptr; }

    float Time() const { return time_.value_or(initialTime); }

    /// A jump: the signals in between are not raised.
    void SetTime(float time);
    float Duration() const { return timeline ? timeline->Duration() : 0; }

    /// Negative plays backwards.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// The timeline's tracks; none without one.
    std::span<const Ref<Track>> Outputs() const;

    /// Binds a track to an object of its output type, or to a node that has one; null unbinds it.
    /// The object is held weakly. It takes effect at once, also while playing.
    void SetBinding(const Ref<Track>& track, const Ref<Object>& object);
    Ref<Object> Binding(const Ref<Track>& track);

    Event<const Ref<Director>&> stopped;

    Ref<Timeline> timeline;  ///< A change counts from the next start.
    EndMode wrapMode = EndMode::None;
    bool playOnActivation = true;
    float initialTime = 0;
    FIELDS(timeline, wrapMode, playOnActivation, initialTime)

private:
    struct Graph;

    void Activated() override;
    void Deactivated() override { Stop(); }
    void OnDestroy() override { kept_ = nullptr; }
    void Animate(float seconds) override;

    void BuildGraph();
    static bool ForgetPlay(Graph& graph);
    bool Renew(Graph& graph) const;
    void Advance(float seconds);
    void Apply(bool immediate);
    /// `graph` is the play's, kept by the caller for the length of the call.
    void Apply(Graph& graph, bool immediate);
    void LeaveClips(Graph& graph);
    void RaiseSignals(const Graph& graph, float from, float to, bool includeFrom);

    std::vector<std::pair<Ref<Track>, Weak<Object>>> bindings_;
    Ref<Graph> graph_;  // Counted, since a hook may stop the director in mid-walk.
    Ref<Graph> kept_;   // The last play's, which the next start begins again.
    std::optional<float> time_;
    float speed_ = 1;
    bool playing_ = false;
    bool atStart_ = false;  // Time has not run since it was last set.
    bool evaluationOwed_ = false;
    std::uint32_t bindingChanges_ = 0;  // Counts the calls of SetBinding.
};

}  // namespace engine

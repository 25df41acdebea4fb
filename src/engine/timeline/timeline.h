#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

// A timeline is data: tracks of clips, and signals. A Director plays it. In JSON:
//
//     {"frameRate": 30, "tracks": [
//         {"type": "AnimationTrack", "name": "lid", "target": "Chest",
//          "clips": [{"clip": "./chest.glb#Open", "start": 0.5}]},
//         {"type": "ActivationTrack", "target": "Sparkle", "clips": [{"start": 1, "duration":
//         2}]}]}

namespace engine {

class Director;
class Track;

/// What a clip is told in each of its hooks.
struct ClipContext {
    Director& director;
    const Track& track;
    Ref<Object> bound;  ///< What the track is bound to just now; it may be empty.
    float time;         ///< Into the clip's content: `clipIn` and `speed` are applied.
    bool immediate;     ///< From Director::Evaluate, whose caller expects to see the result.
};

/// A stretch of a track, and the behaviour that goes with it. Each time a director starts, it makes
/// its own copies of the clips, through their FIELDS, and calls the hooks on those: so a clip may
/// keep the state of one play in its other members. A director that stops keeps the copies of its
/// play if each can forget it, and at its next start copies the fields onto them anew.
class TimelineClip : public Object {
public:
    /// When its director stops, so that the copy can play again: leaves the members that are not
    /// fields as a new copy has them, and tells whether it could. A plain clip has nothing to
    /// forget; a derived class that does not override it may keep anything, so the director makes a
    /// new copy of it.
    virtual bool ForgetPlay();

    float Duration() const { return duration ? *duration : NaturalDuration() / speed; }
    float End() const { return start + Duration(); }

    /// The director has started; for every clip, wherever it lies.
    virtual void OnGraphStart(const ClipContext&) {}

    /// The play head has entered the clip, or the director has resumed inside it.
    virtual void OnPlay(const ClipContext&) {}

    /// Each evaluation with the play head inside the clip, also while the director is paused.
    virtual void ProcessFrame(const ClipContext&) {}

    /// The play head has left the clip, or the director has paused or stopped inside it.
    virtual void OnPause(const ClipContext&) {}

    float start = 0;                ///< Seconds on the timeline.
    std::optional<float> duration;  ///< If unset, as long as its content.
    float clipIn = 0;               ///< Seconds of its content that are skipped.
    float speed = 1;
    FIELDS(start, duration, clipIn, speed)

private:
    virtual float NaturalDuration() const { return 1; }
};

/// A mark on a track. When a playing director passes it, the receivers on the track's node hear of
/// it; if the track is not bound, those on the director's own.
class Signal : public Object {
public:
    float time = 0;
    std::string name;
    FIELDS(time, name)
};

/// For a component to implement.
class SignalReceiver {
public:
    virtual void OnSignal(const Signal& signal) = 0;

protected:
    ~SignalReceiver() = default;
};

/// One output of a timeline. A plain Track holds only signals; see TrackOf for the rest.
class Track : public EngineObject {
public:
    /// What it must be bound to: Node, or a class of component.
    virtual const TypeInfo& OutputType() const { return TypeOf<Node>(); }
    virtual std::vector<Ref<TimelineClip>> Clips() const { return {}; }
    /// The clips one by one, without a list made for them: for the walks of every play.
    virtual std::size_t ClipCount() const { return 0; }
    virtual const TimelineClip& ClipAt(std::size_t index) const;

    /// After its clips, in every evaluation: for what holds between them.
    virtual void Mix(const Ref<Object>& /*bound*/, bool /*insideClip*/) const {}

    const std::string& Name() const override { return name; }

    std::string name;

    /// The node that it is bound to unless the director is told otherwise, as Node::FindNearest
    /// finds it from the director's. If unset, it is not bound.
    std::optional<std::string> target;
    std::vector<Ref<Signal>> signals;
    FIELDS(name, target, signals)
};

/// A kind of track is its class of clip and its output: `class Foo : public TrackOf<FooClip> {};`
template <class Clip, class Output = Node>
class TrackOf : public Track {
public:
    const TypeInfo& OutputType() const override { return TypeOf<Output>(); }
    std::vector<Ref<TimelineClip>> Clips() const override { return {clips.begin(), clips.end()}; }
    std::size_t ClipCount() const override { return clips.size(); }
    const TimelineClip& ClipAt(std::size_t index) const override { return *clips[index]; }

    std::vector<Ref<Clip>> clips;
    FIELDS(clips, (Track))
};

class Timeline final : public EngineObject {
public:
    /// As set, or else up to the end of the last clip or signal.
    float Duration() const;

    float frameRate = 30;  ///< That it was authored at.
    std::optional<float> duration;
    std::vector<Ref<Track>> tracks;
    FIELDS(frameRate, duration, tracks)
};

}  // namespace engine

#pragma once

#include "base/any.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "engine/timeline/timeline.h"

// How timelines speak to the rest of the app.

namespace diorama {

BOOST_DEFINE_ENUM_CLASS(TimelineEventAction, Unknown, Walk)
BOOST_DEFINE_ENUM_CLASS(OrmelySignalType, None, ImDiceUpThrow, ImDiceFallDown)

/// On a director's node: whose play, and which, its events belong to.
class TimelineEventParams final : public engine::Component {
public:
    int eventType = 0;
    std::string uid;
    TimelineEventAction action = TimelineEventAction::Unknown;
    FIELDS(eventType, uid, action)
};

/// Broadcasts SharedMsgType::AvatarTimelineEvent with its track's node: with `action` in each of
/// its frames, and with `Unknown` when it stops.
class EventExpandBehaviour final : public engine::TimelineClip {
public:
    void OnPlay(const engine::ClipContext& context) override;
    void ProcessFrame(const engine::ClipContext& context) override;
    void OnPause(const engine::ClipContext& context) override;
    bool ForgetPlay() override {
        bound_ = nullptr;
        return true;
    }

    TimelineEventAction action = TimelineEventAction::Unknown;
    FIELDS(action, (TimelineClip))

private:
    Weak<engine::Node> bound_;
};

class EventExpandTrack final : public engine::TrackOf<EventExpandBehaviour> {};

class OrmelySignalEmitter final : public engine::Signal {
public:
    OrmelySignalType signalType = OrmelySignalType::None;
    FIELDS(signalType, (Signal))
};

/// Passes each OrmelySignalEmitter on as SharedMsgType::TimelineSignalMsg, with its own node.
class OrmelySignalReceiver final : public engine::Component, public engine::SignalReceiver {
public:
    void OnSignal(const engine::Signal& signal) override;
};

/// Raises its event for a signal named "OnAnimComplete".
class AnimatorEventNotifier final : public engine::Component, public engine::SignalReceiver {
public:
    void OnAnimComplete() const { onAnimationComplete(); }
    void OnSignal(const engine::Signal& signal) override;

    Event<> onAnimationComplete;
};

/// Values that a director's node carries for the listeners of its events.
class OrmelyTimelineContext final : public engine::Component {
public:
    OrderedMap<std::string, Any> Context;
};

}  // namespace diorama

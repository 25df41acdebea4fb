/*
 * Turns timeline clips and signals into messages for the rest of the app. Clips go out through
 * Announce and the receiver's signals straight through Messenger, while AnimatorEventNotifier
 * raises a local event instead.
 */
#include "avatar/animation/tracks/event_tracks.h"

#include "base/log.h"
#include "engine/timeline/director.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"

namespace diorama {
namespace {

void Announce(const Ref<engine::Node>& bound, TimelineEventAction action) {
    // A clip whose track has no node, or whose node is gone, stays silent.
    if (bound) Messenger::Broadcast(SharedMsgType::AvatarTimelineEvent, bound, action);
}

}  // namespace

REGISTER_TYPE(AnimatorEventNotifier);
REGISTER_TYPE(EventExpandTrack);
REGISTER_TYPE(OrmelySignalEmitter);
REGISTER_TYPE(OrmelySignalReceiver);
REGISTER_TYPE(OrmelyTimelineContext);
REGISTER_TYPE(TimelineEventParams);

void EventExpandBehaviour::OnPlay(const engine::ClipContext& context) {
    Log::Info("event clip of {} starts", context.director.Name());
}

void EventExpandBehaviour::ProcessFrame(const engine::ClipContext& context) {
    // Kept for OnPause, which announces to this node. A clip that stops before its first frame has
    // none and sends no Unknown.
    bound_ = context.bound.As<engine::Node>();
    Announce(bound_, action);
}

void EventExpandBehaviour::OnPause(const engine::ClipContext& context) {
    Log::Info("event clip of {} stops", context.director.Name());
    Announce(bound_, TimelineEventAction::Unknown);
}

void OrmelySignalReceiver::OnSignal(const engine::Signal& signal) {
    // Signals of other types are ignored.
    if (const auto* emitter = dynamic_cast<const OrmelySignalEmitter*>(&signal)) {
        Messenger::Broadcast(SharedMsgType::TimelineSignalMsg, emitter->signalType, GetNode());
    }
}

void AnimatorEventNotifier::OnSignal(const engine::Signal& signal) {
    if (signal.name == "OnAnimComplete") OnAnimComplete();
}

}  // namespace diorama

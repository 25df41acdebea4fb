#include "engine/timeline/director.h"

#include <algorithm>

#include "base/log.h"
#include "engine/timeline/animation_mixer.h"

namespace engine {

REGISTER_TYPE(Director);

/// One play of a timeline: copies of its clips, and which of them are playing. Held by reference
/// count, not atomically: a director and its walks are all on the main thread.
struct Director::Graph final : Object {
    Ref<Timeline> source;
    struct Clip {
        Ref<TimelineClip> copy;
        // Where the copy lies on the timeline, taken at the start: its fields and its content stay
        // as they were copied for the length of the play, so every evaluation reads them here.
        float start = 0;
        float duration = 0;
        bool playing = false;

        void Place() {
            start = copy->start;
            duration = copy->Duration();
        }
        // The timeline's last instant belongs to the clips that reach it.
        bool Contains(float time, float timelineDuration) const {
            const float end = start + duration;
            return time >= start && (time < end || end >= timelineDuration - 1e-4f);
        }
    };
    struct Lane {
        Ref<Track> track;
        std::vector<Clip> clips;
    };

    std::vector<Lane> lanes;
    float duration = 0;
    bool signals = false;  // Whether a track had any at the start.
};

namespace {

/// `placed` is the clip as the play placed it. The track's binding is looked up inside the guard,
/// unless the caller has it.
template <class Clip>
void CallHook(void (TimelineClip::*hook)(const ClipContext&), const Clip& placed,
              Director& director, const Ref<Track>& track, const Ref<Object>* bound = nullptr,
              bool immediate = false) {
    TimelineClip& clip = *placed.copy;
    const float into = Clamp(director.Time() - placed.start, 0.0f, placed.duration);
    Guarded([&] {
        (clip.*hook)({director, *track, bound ? *bound : director.Binding(track),
                      clip.clipIn + into * clip.speed, immediate});
    });
}

/// `object` as the track wants it. A mixer is nothing but state, so a missing one is added.
Ref<Object> AsOutput(const Ref<Object>& object, const TypeInfo& type) {
    if (!object || object->Type().IsA(type)) return object;
    const auto component = object.As<Component>();
    const Ref<Node> node = component ? component->GetNode() : object.As<Node>();
    if (!node || type == TypeOf<Node>()) return node;
    if (type == TypeOf<AnimationMixer>()) return node->GetOrAddComponent<AnimationMixer>();
    return node->GetComponent(type);
}

}  // namespace

void Director::Play() {
    const Ref pin(this);
    BuildGraph();
    Resume();
}

void Director::Pause() {
    const Ref pin(this);
    if (std::exchange(playing_, false) && graph_) LeaveClips(*Ref(graph_));
}

void Director::Resume() {
    playing_ = IsStarted();
}

void Director::Stop() {
    const Ref pin(this);
    auto graph = std::exchange(graph_, nullptr);
    playing_ = evaluationOwed_ = false;
    if (graph) LeaveClips(*graph);
    if (graph_) return;  // A clip has started it again.
    time_.reset();
    speed_ = 1;
    if (!graph) return;
    if (ForgetPlay(*graph)) kept_ = std::move(graph);
    Guarded([&] { stopped(pin); });
}

void Director::Evaluate() {
    const Ref pin(this);
    BuildGraph();
    Apply(/*immediate=*/true);
}

void Director::SetTime(float time) {
    time_ = std::isfinite(time) ? time : 0;
    atStart_ = true;
}

std::span<const Ref<Track>> Director::Outputs() const {
    return timeline ? timeline->tracks : std::span<const Ref<Track>>();
}

void Director::SetBinding(const Ref<Track>& track, const Ref<Object>& object) {
    const Ref<Object> output = AsOutput(object, track->OutputType());
    std::erase_if(bindings_, [&](const auto& binding) { return binding.first == track; });
    bindings_.emplace_back(track, output);
    ++bindingChanges_;
}

Ref<Object> Director::Binding(const Ref<Track>& track) {
    for (const auto& [bound, object] : bindings_) {
        if (bound == track) return object ? object.Lock() : nullptr;
    }
    SetBinding(track, track->target ? GetNode()->FindNearest(*track->target) : nullptr);
    return bindings_.back().second;
}

void Director::Activated() {
    if (playOnActivation) Play();
}

void Director::Animate(float seconds) {
    if (playing_) return Advance(seconds);
    if (!evaluationOwed_) return;
    BuildGraph();
    Apply(/*immediate=*/false);
}

void Director::BuildGraph() {
    if (graph_ || !timeline || Dying()) return;
    auto graph = std::exchange(kept_, nullptr);
    if (!graph || graph->ReferenceCount() > 1 || !Renew(*graph)) {
        graph = New<Graph>();
        graph->source = timeline;
        graph->lanes.reserve(timeline->tracks.size());
        for (const Ref<Track>& track : timeline->tracks) {
            auto& lane = graph->lanes.emplace_back(track);
            lane.clips.reserve(track->ClipCount());
            for (std::size_t i = 0; i < track->ClipCount(); ++i) {
                const TimelineClip& clip = track->ClipAt(i);
                const auto copy = clip.Type().Create().Cast<TimelineClip>();
                RecordView(*copy).CopyFrom(clip);
                lane.clips.push_back({copy});
            }
        }
    }
    graph->signals = false;
    for (auto& lane : graph->lanes) {
        for (auto& clip : lane.clips) clip.Place();
        graph->signals |= !lane.track->signals.empty();
    }
    graph->duration = Duration();
    graph_ = graph;
    SetTime(Time());

    for (const auto& lane : graph->lanes) {
        for (const auto& clip : lane.clips) {
            CallHook(&TimelineClip::OnGraphStart, clip, *this, lane.track);
        }
    }
}

/// Whether the play can be kept for the next start: every copy is the graph's alone, and has
/// forgotten the play. A stopped director then holds nothing of it but the copies' fields.
bool Director::ForgetPlay(Graph& graph) {
    for (const auto& lane : graph.lanes) {
        for (const auto& clip : lane.clips) {
            if (clip.copy->ReferenceCount() > 1) return false;
        }
    }
    for (const auto& lane : graph.lanes) {
        for (const auto& clip : lane.clips) {
            if (!clip.copy->ForgetPlay()) return false;
        }
    }
    return true;
}

/// Makes a kept play as new for the timeline as it is now, if its tracks and clips are still the
/// same.
bool Director::Renew(Graph& graph) const {
    const auto& tracks = timeline->tracks;
    if (graph.source != timeline || graph.lanes.size() != tracks.size()) return false;
    for (std::size_t lane = 0; lane < tracks.size(); ++lane) {
        if (graph.lanes[lane].track != tracks[lane] ||
            graph.lanes[lane].clips.size() != tracks[lane]->ClipCount()) {
            return false;
        }
    }
    for (auto& lane : graph.lanes) {
        for (std::size_t i = 0; i < lane.clips.size(); ++i) {
            const TimelineClip& clip = lane.track->ClipAt(i);
            Ref<TimelineClip>& copy = lane.clips[i].copy;
            if (copy->Type() != clip.Type()) copy = clip.Type().Create().Cast<TimelineClip>();
            RecordView(*copy).CopyFrom(clip);
            lane.clips[i].playing = false;
        }
    }
    return true;
}

void Director::Advance(float seconds) {
    const auto graph = graph_;
    const float duration = graph->duration;
    const bool first = std::exchange(atStart_, false);
    const float from = Clamp(Time(), 0.0f, duration);
    const float to = first ? from : from + seconds * speed_;
    const bool backwards = speed_ < 0;
    const float edge = backwards ? 0 : duration;
    const bool ended = backwards ? to <= 0 : to >= duration;

    time_ = ended ? edge : to;
    RaiseSignals(*graph, from, *time_, first);
    if (graph_ == graph && ended && wrapMode == EndMode::Loop && !first) {
        LeaveClips(*graph);
        if (graph_ != graph) return;
        time_ = Repeat(to, duration);
        RaiseSignals(*graph, duration - edge, *time_, true);
    }
    if (graph_ != graph) return;

    evaluationOwed_ = false;
    Apply(*graph, /*immediate=*/false);
    if (graph_ == graph && ended && wrapMode == EndMode::None && !atStart_) Stop();
}

void Director::Apply(bool immediate) {
    const auto graph = graph_;
    evaluationOwed_ = false;
    if (graph) Apply(*graph, immediate);
}

void Director::Apply(Graph& graph, bool immediate) {
    const float time = Clamp(Time(), 0.0f, graph.duration);
    for (auto& lane : graph.lanes) {
        // The binding is looked up once for the lane's hooks and its mix, and again only if a hook
        // has bound a track since.
        Ref<Object> bound = Binding(lane.track);
        std::uint32_t boundAt = bindingChanges_;
        const auto binding = [&]() -> const Ref<Object>& {
            if (bindingChanges_ != boundAt) {
                bound = Binding(lane.track);
                boundAt = bindingChanges_;
            }
            return bound;
        };
        const auto call = [&](auto hook, Graph::Clip& clip) {
            if (graph_.get() == &graph) {
                CallHook(hook, clip, *this, lane.track, &binding(), immediate);
            }
        };
        for (auto& clip : lane.clips) {
            if (clip.Contains(time, graph.duration)) continue;
            if (std::exchange(clip.playing, false)) call(&TimelineClip::OnPause, clip);
        }

        bool insideClip = false;
        for (auto& clip : lane.clips) {
            if (!clip.Contains(time, graph.duration)) continue;
            insideClip = true;
            if (playing_ && !std::exchange(clip.playing, true)) call(&TimelineClip::OnPlay, clip);
            call(&TimelineClip::ProcessFrame, clip);
        }
        if (graph_.get() == &graph) lane.track->Mix(binding(), insideClip);
    }
}

void Director::LeaveClips(Graph& graph) {
    for (auto& lane : graph.lanes) {
        for (auto& clip : lane.clips) {
            if (!std::exchange(clip.playing, false)) continue;
            CallHook(&TimelineClip::OnPause, clip, *this, lane.track);
        }
    }
}

void Director::RaiseSignals(const Graph& graph, float from, float to, bool includeFrom) {
    if (!graph.signals) return;
    const auto [low, high] = std::minmax(from, to);
    for (const auto& lane : graph.lanes) {
        for (const Ref<Signal>& signal : lane.track->signals) {
            if (signal->time < low || signal->time > high || graph_.get() != &graph) continue;
            if (signal->time == from && !includeFrom) continue;
            const auto bound = AsOutput(Binding(lane.track), TypeOf<Node>()).Cast<Node>();
            for (const auto& receiver :
                 (bound ? bound : GetNode())->GetComponents<SignalReceiver>()) {
                Guarded([&] { receiver->OnSignal(*signal); });
            }
        }
    }
}

}  // namespace engine

/*
 * Works out how long a timeline lasts, and gives the base answers that derived clips and tracks
 * override.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

REGISTER_TYPE(Timeline);
REGISTER_TYPE(Track);

bool TimelineClip::ForgetPlay() {
    return Type() == TypeOf<TimelineClip>();
}

const TimelineClip& Track::ClipAt(std::size_t /*index*/) const {
    std::abort();  // Never asked: a plain track counts no clips.
}

float Timeline::Duration() const {
    if (duration) return std::max(*duration, 0.0f);
    // With clips ending at 2 and a signal at 3 the result is 3; with no tracks it is 0.
    float end = 0;
    for (const Ref<Track>& track : tracks) {
        for (std::size_t i = 0; i < track->ClipCount(); ++i) {
            end = std::max(end, track->ClipAt(i).End());
        }
        for (const Ref<Signal>& signal : track->signals) end = std::max(end, signal->time);
    }
    return end;
}

}  // namespace engine

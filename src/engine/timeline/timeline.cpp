#include "engine/timeline/timeline.h"

#include <algorithm>

namespace engine {

REGISTER_TYPE(Timeline);
REGISTER_TYPE(Track);

float Timeline::Duration() const {
    if (duration) return std::max(*duration, 0.0f);
    float end = 0;
    for (const Ref<Track>& track : tracks) {
        for (const Ref<TimelineClip>& clip : track->Clips()) end = std::max(end, clip->End());
        for (const Ref<Signal>& signal : track->signals) end = std::max(end, signal->time);
    }
    return end;
}

}  // namespace engine

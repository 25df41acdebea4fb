/*
 * Checks a clip's channels once, on construction, so that sampling can index keys and values
 * directly, and works out the clip's length.
 */
#include "engine/timeline/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, std::vector<AnimationChannel> channels, bool looping)
    : channels_(std::move(channels)), looping_(looping) {
    SetName(std::move(name));
    for (const AnimationChannel& channel : channels_) {
        const auto& times = channel.times;
        const bool cubic = channel.interpolation == AnimationChannel::Interpolation::Cubic;
        // Four cubic keys need 12 values. Equal times pass, and NaN is ruled out before the sort
        // check, which it would mislead.
        if (times.empty() || channel.values.size() != times.size() * (cubic ? 3 : 1) ||
            !std::ranges::all_of(times, [](float time) { return std::isfinite(time); }) ||
            !std::ranges::is_sorted(times)) {
            throw Error("the clip \"{}\" has broken keys for \"{}\"", Name(), channel.path);
        }
        length_ = std::max(length_, times.back());
    }
}

}  // namespace engine

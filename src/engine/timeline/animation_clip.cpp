#include "engine/timeline/animation_clip.h"

#include <algorithm>
#include <span>

#include "engine/tween/curve.h"

namespace engine {

namespace {

/// The first of `times` that lies after `time`, as std::upper_bound finds it, trying `hint` and the
/// key after it before searching: a clip that plays moves on by less than a key a frame.
std::size_t NextKey(std::span<const float> times, float time, std::size_t hint) {
    const std::size_t count = times.size();
    const auto fits = [&](std::size_t next) {
        return (next == count || time < times[next]) && (next == 0 || !(time < times[next - 1]));
    };
    if (hint <= count && fits(hint)) return hint;
    if (hint < count && fits(hint + 1)) return hint + 1;
    return std::upper_bound(times.begin(), times.end(), time) - times.begin();
}

}  // namespace

Vector4 AnimationChannel::Sample(float time, std::uint32_t& hint) const {
    const bool cubic = interpolation == Interpolation::Cubic;
    const auto value = [&](std::size_t key) { return values[cubic ? 3 * key + 1 : key]; };

    const std::size_t next = NextKey(times, time, hint);
    hint = static_cast<std::uint32_t>(next);
    if (next == 0) return value(0);
    if (next == times.size() || interpolation == Interpolation::Step) return value(next - 1);

    const float span = times[next] - times[next - 1];
    const float t = (time - times[next - 1]) / span;
    const Vector4 from = value(next - 1);
    Vector4 to = value(next);
    if (cubic) return Hermite(from, values[3 * next - 1] * span, to, values[3 * next] * span, t);

    // Keys lie close, so a straight line between rotations will do; the user normalises it.
    if (property == Property::Rotation && glm::dot(from, to) < 0) to = -to;
    return LerpUnclamped(from, to, t);
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationChannel> channels, bool looping)
    : channels_(std::move(channels)), looping_(looping) {
    SetName(std::move(name));
    for (const AnimationChannel& channel : channels_) {
        const auto& times = channel.times;
        const bool cubic = channel.interpolation == AnimationChannel::Interpolation::Cubic;
        if (times.empty() || channel.values.size() != times.size() * (cubic ? 3 : 1) ||
            !std::ranges::all_of(times, [](float time) { return std::isfinite(time); }) ||
            !std::ranges::is_sorted(times)) {
            throw Error("the clip \"{}\" has broken keys for \"{}\"", Name(), channel.path);
        }
        length_ = std::max(length_, times.back());
    }
}

}  // namespace engine

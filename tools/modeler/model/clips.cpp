/*
 * Turns the description of a clip into channels of evenly spaced samples. The constructor reads
 * the base pose, the key tracks and the sways, and collects the targets they name; Sample then
 * adds up the departures of a target at a frame and has Store turn the sum from the model's axes
 * into the node's own value relative to its parent. Names are looked up in the model while
 * reading, so its nodes, surfaces and morphs must be complete by then.
 */
#include "modeler/model/clips.h"

#include <charconv>

namespace modeler {
namespace {

constexpr float kSamplesPerSecond = 30;
constexpr float kMaxSeconds = 600;

/// A property of a node; for weights, `morph` says which one.
struct Target {
    int node;
    Channel::Property property;
    int morph = 0;
    // Sorts by node, then property, then morph. Sample relies on it: targets that share a channel
    // come one after another in the set, so comparing with the last channel is enough.
    auto operator<=>(const Target&) const = default;
};

/// How far each target is from rest, along the model's axes: an offset, Euler angles, a scale less
/// one, or a weight. Departures add up, and one that is not there is zero.
using Departures = std::map<Target, Vector3>;

// ReadEase casts the position of a word in its list to this type, so both must keep the same
// order.
enum class Ease { Smooth, Linear, In, Out, Back, Bounce, Step, Flow };

struct Key {
    float time = 0;
    Ease ease = Ease::Smooth;  ///< Of the way to this key.
    Departures pose;
};

// A sine wave on top of the keys. Cycles are counted over the whole clip and the phase in turns,
// so a phase of 0.25 starts at the peak.
struct Sway {
    float cycles = 1;
    float phase = 0;
    Departures pose;
};

float Eased(Ease ease, float t) {
    const float s = 1 - t;
    switch (ease) {
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::In: return t * t;
        case Ease::Out: return 1 - s * s;
        // Overshoots before it settles: at t = 0.7 it gives 1 - 0.09 * (1 - 1.89), about 1.08.
        case Ease::Back: return 1 - s * s * (1 - 2.7f * t);
        // Touches the goal where the cosine is zero, at t of about 0.45, 0.77 and 1, and falls
        // back less far after each touch.
        case Ease::Bounce: return 1 - s * s * std::abs(std::cos(t * t * 2.5f * glm::pi<float>()));
        // The margin lets a sample that rounding puts just short of the key already take the key's
        // pose.
        case Ease::Step: return t >= 0.9999f;
        default: return t;
    }
}

Vector3 ValueOf(const Departures& pose, const Target& target) {
    const auto found = pose.find(target);
    return found == pose.end() ? Vector3() : found->second;
}

class ClipReader {
public:
    ClipReader(const Source& source, const Model& model)
        : model_(model),
          length_(source["length"].Positive()),
          loops_(source["loop"].Flag()),
          mirrored_(source["mirror"].Flag()) {
        if (length_ > kMaxSeconds) source["length"].Fail("is too long");
        base_ = ReadPose(source["pose"]);
        const Ease ease = ReadEase(source["ease"]);
        for (const Source& keys : source["keys"].Items()) ReadKeys(keys, ease);
        for (const Source& sway : source["sway"].Items()) {
            sways_.push_back(
                {sway["cycles"].Number(1), sway["phase"].Number(0), ReadPose(sway["pose"])});
        }
        if (targets_.empty()) source.Fail("moves nothing");
    }

    Clip Sample(const std::string& name) const {
        Clip clip{name, length_, loops_};
        // There is one more sample than there are frames, as both ends are stored: 1.5 seconds
        // give 45 frames and 46 samples. The spacing stretches a little to fit the length, and
        // even the shortest clip has two samples.
        const int frames = std::max(1.0f, std::round(length_ * kSamplesPerSecond));
        for (const Target& target : targets_) {
            if (clip.channels.empty() || clip.channels.back().node != target.node ||
                clip.channels.back().property != target.property) {
                clip.channels.push_back({target.node, target.property});
                clip.channels.back().samples.resize(frames + 1);
            }
            const Pose rest = Pose::Of(model_.ToParent(target.node));
            const Quaternion frame = Pose::Of(model_.nodes[target.node].toModel).rotation;
            for (int at = 0; at <= frames; ++at) {
                Store(target, rest, frame, ValueAt(target, length_ * at / frames),
                      clip.channels.back().samples[at]);
            }
        }
        return clip;
    }

private:
    static Ease ReadEase(const Source& name) {
        return Ease(
            name.Choice({"smooth", "linear", "in", "out", "back", "bounce", "step", "flow"}));
    }

    void ReadKeys(const Source& source, Ease ease) {
        std::vector<Key> keys;
        for (const auto& [label, pose] : source.Entries()) {
            Key key{.ease = ease, .pose = ReadPose(pose)};
            const auto [end, error] =
                std::from_chars(label.data(), label.data() + label.size(), key.time);
            // The whole label has to be a number, so "0.5s" fails at the "s". The range is tested
            // in the positive and then negated, which also turns away a NaN.
            if (error != std::errc() || *end || !(key.time >= 0 && key.time <= length_)) {
                pose.Fail("expected a time within the clip");
            }
            // Interpolate divides by the time between neighbouring keys, so two keys may not share
            // a time.
            if (!keys.empty() && key.time <= keys.back().time) pose.Fail("times must rise");
            for (const Source& item : pose.Items()) {
                if (item.IsText()) continue;
                if (item["ease"]) key.ease = ReadEase(item["ease"]);
                item.Skip();
            }
            keys.push_back(std::move(key));
        }
        if (keys.empty()) return;
        // A track starts from rest if it has no key at zero. Interpolate needs a key at time 0, or
        // it would look for one before the first.
        if (keys[0].time > 0) keys.insert(keys.begin(), Key{.ease = ease});
        // This closes the loop with the pose at time 0, which is the rest pose if that key was
        // just put in. A track with its own key at the very end keeps that one.
        if (loops_ && keys.back().time < length_) keys.push_back({length_, ease, keys[0].pose});
        tracks_.push_back(std::move(keys));
    }

    Departures ReadPose(const Source& source) {
        Departures pose;
        AddPose(source, mirrored_, pose);
        // A target counts even if its departure is zero, so a pose can hold a node at rest.
        for (const auto& [target, value] : pose) targets_.insert(target);
        return pose;
    }

    void AddPose(const Source& source, bool mirrored, Departures& pose) const {
        const Document::Descent descent(source);
        for (const Source& item : source.Items()) {
            if (item.IsText()) {
                const std::string name = item.Text();
                const bool flips = name.starts_with('~');
                const Source* named = item.Owner().Table("poses").Find(name.substr(flips));
                if (!named) item.Fail("there is no such pose");
                // Two mirrorings cancel: a pose with "~" in a mirrored clip is read as it was
                // written.
                AddPose(*named, mirrored != flips, pose);
                continue;
            }
            for (const auto& [name, change] : item.Entries()) {
                if (name == "ease") continue;
                // The name stands for both sides: "arm_*" changes "arm_L" as written and then its
                // counterpart mirrored. Whether the clip is mirrored makes no difference, as the
                // result is the same either way.
                if (name.ends_with("_*")) {
                    const std::string left = name.substr(0, name.size() - 1) + "L";
                    AddChange(left, change, false, pose);
                    AddChange(left, change, true, pose);
                } else {
                    AddChange(name, change, mirrored, pose);
                }
            }
        }
    }

    void AddChange(const std::string& name, const Source& change, bool mirrored,
                   Departures& pose) const {
        using enum Channel::Property;
        const int node = model_.FindNode(mirrored ? OtherSide(name) : name);
        if (node < 0) change.Fail("there is no such bone or node");
        // A reflection in x negates the x of an offset but the y and z of a rotation. Mirrored, a
        // move of (1, 2, 3) becomes (-1, 2, 3) and a rotation of (10, 20, 30) becomes (10, -20,
        // -30).
        const float side = mirrored ? -1 : 1;
        const Source fields = change.IfObject();
        if (const Source angles = fields ? fields["rotate"] : change) {
            pose[{node, Rotation}] += angles.Vector() * Vector3(1, side, side);
        }
        if (const Source offset = fields["move"]) {
            pose[{node, Translation}] += offset.Vector() * Vector3(side, 1, 1);
        }
        // Scales add up rather than multiply: two of 1.2 are kept as 0.2 each and make 1.4.
        if (const Source scale = fields["scale"]) pose[{node, Scale}] += scale.Vector() - 1.0f;
        for (const auto& [morph, weight] : fields["morph"].Entries()) {
            const auto found = std::ranges::find(model_.morphs, morph);
            const auto& surfaces = model_.nodes[node].surfaces;
            if (found == model_.morphs.end() || surfaces.empty() || surfaces[0].morphs.empty()) {
                weight.Fail("the node has no such morph");
            }
            pose[{node, Weights, int(found - model_.morphs.begin())}].x += weight.Number();
        }
    }

    Vector3 ValueAt(const Target& target, float time) const {
        Vector3 value = ValueOf(base_, target);
        for (const std::vector<Key>& keys : tracks_) value += Interpolate(keys, target, time);
        for (const Sway& sway : sways_) {
            const float turns = sway.cycles * time / length_ + sway.phase;
            value += ValueOf(sway.pose, target) * std::sin(glm::two_pi<float>() * turns);
        }
        return value;
    }

    Vector3 Interpolate(const std::vector<Key>& keys, const Target& target, float time) const {
        const int last = keys.size() - 1;
        // The first key later than the time. It is at least 1, as the first key is at 0, and past
        // the last key if the track is over, which then holds its last pose.
        const int next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
        const auto value = [&](int key) { return ValueOf(keys[key].pose, target); };
        if (next > last) return value(last);
        const float span = keys[next].time - keys[next - 1].time;
        const float t = (time - keys[next - 1].time) / span;
        if (keys[next].ease != Ease::Flow) {
            return LerpUnclamped(value(next - 1), value(next), Eased(keys[next].ease, t));
        }
        // A spline, which passes through a key without stopping at it.
        const auto speed = [&](int key) {
            // In a loop the first and last keys are the same moment, so the neighbours are taken
            // across the seam and the length is added to their distance. With keys at 0, 0.5, 1.5
            // and 2 that is 0.5 - 1.5 + 2 = 1 second. Without a loop the ends are at a standstill.
            const bool atEnd = key == 0 || key == last;
            if (atEnd && !loops_) return Vector3();
            const int before = atEnd ? last - 1 : key - 1, after = atEnd ? 1 : key + 1;
            return (value(after) - value(before)) /
                   (keys[after].time - keys[before].time + (atEnd ? length_ : 0));
        };
        return LerpUnclamped(value(next - 1), value(next), Eased(Ease::Smooth, t)) +
               (speed(next - 1) * (1 - t) - speed(next) * t) * span * t * (1 - t);
    }

    /// `frame` is the node's rotation in the model, at rest.
    void Store(const Target& target, const Pose& rest, const Quaternion& frame,
               const Vector3& value, std::vector<float>& sample) const {
        // The inverse of the parent's rotation in the model, as the node's is the parent's times
        // its own. It turns model axes into the parent's; with no departure, the rotation below
        // comes back to the one at rest.
        const Quaternion toParent = rest.rotation * glm::inverse(frame);
        const auto store = [&](const Vector3& vector) { sample = {vector.x, vector.y, vector.z}; };
        switch (target.property) {
            case Channel::Property::Translation: return store(rest.position + toParent * value);
            case Channel::Property::Scale: return store(rest.scale * (value + 1.0f));
            case Channel::Property::Rotation: {
                const Quaternion turned = toParent * FromEuler(value) * frame;
                sample = {turned.x, turned.y, turned.z, turned.w};
                return;
            }
            case Channel::Property::Weights:
                // Targets of other morphs fill their own places in the same sample; a morph
                // without a target stays at zero.
                sample.resize(model_.morphs.size());
                sample[target.morph] = value.x;
        }
    }

    const Model& model_;
    float length_;
    bool loops_;
    bool mirrored_;
    std::set<Target> targets_;
    Departures base_;
    std::vector<std::vector<Key>> tracks_;
    std::vector<Sway> sways_;
};

}  // namespace

Clip ReadClip(const std::string& name, const Source& source, const Model& model) {
    return ClipReader(source, model).Sample(name);
}

}  // namespace modeler

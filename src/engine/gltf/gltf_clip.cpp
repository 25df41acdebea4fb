/*
 * Turns one glTF animation into the engine's channels, each tied to a node by its path of names. A
 * reader first inverts the file's child lists into a table of parents, then takes the channels one
 * at a time: path, key times, interpolation, and values brought into left-handed space. A channel
 * of morph weights fans out into one for each shape that moves. An Error on the way is thrown on
 * under the animation's name, and no partial list is returned.
 */
#include "engine/gltf/gltf_clip.h"

#include "engine/gltf/gltf_mesh.h"

namespace engine {
namespace {

// glTF's morph weight of 1 is 100 here, so 0.25 becomes 25.
constexpr float kFullWeight = 100;

class ChannelReader {
public:
    // glTF lists children, while a path is built upwards, so the lists are inverted once for the
    // whole animation. -1 marks a root.
    explicit ChannelReader(const GltfFile& file) : file_(file), parents_(file->nodes.size(), -1) {
        for (std::size_t node = 0; node < parents_.size(); ++node) {
            for (int child : file->nodes[node].children) Indexed(parents_, child, "node") = node;
        }
    }

    void Add(const tinygltf::AnimationChannel& source, const tinygltf::AnimationSampler& sampler,
             std::vector<AnimationChannel>& channels) const {
        using enum AnimationChannel::Property;
        using enum AnimationChannel::Interpolation;
        AnimationChannel channel{.path = PathOf(source.target_node),
                                 .times = file_.Read<float>(sampler.input)};
        if (sampler.interpolation == "STEP") channel.interpolation = Step;
        if (sampler.interpolation == "CUBICSPLINE") channel.interpolation = Cubic;
        CheckTimes(channel.times);
        // A cubic key has its slopes in and out about its value.
        const std::size_t perKey = channel.interpolation == Cubic ? 3 : 1;

        const std::string& property = source.target_path;
        if (property == "weights") {
            const int mesh = file_->nodes[source.target_node].mesh;
            const auto names = BlendShapeNames(Indexed(file_->meshes, mesh, "mesh"));
            const auto weights = file_.Read<float>(sampler.output);
            // Two shapes at three cubic keys need 2 * 3 * 3 = 18 weights. A mesh without shapes
            // skips this and adds no channel.
            if (!names.empty() && weights.size() != names.size() * channel.times.size() * perKey) {
                throw Error("its weights have {} values for {} key times of {} morph targets",
                            weights.size(), channel.times.size(), names.size());
            }
            channel.property = BlendShape;
            for (std::size_t shape = 0; shape < names.size(); ++shape) {
                AnimationChannel& own = channels.emplace_back(channel);
                own.blendShape = names[shape];
                // Weights lie shape by shape within a key, so a step of the shape count picks out
                // one shape. With two cubic shapes, shape 1 takes 1, 3 and 5: its slope in, value
                // and slope out at key 0.
                for (std::size_t at = shape; at < weights.size(); at += names.size()) {
                    own.values.emplace_back(weights[at] * kFullWeight, 0, 0, 0);
                }
                // The format lists every shape; those that the clip never uses stay the app's.
                const auto idle = [](const Vector4& value) { return value.x == 0; };
                // On cubic keys the slopes must be 0 as well, since a slope alone moves the shape
                // between keys.
                if (std::ranges::all_of(own.values, idle)) channels.pop_back();
            }
            return;
        }
        if (property == "rotation") {
            channel.property = Rotation;
            channel.values = file_.Read<Vector4>(sampler.output);
            // Slopes may be 0, so only values are tested: 0, 1, 2 for plain keys, or 1, 4, 7 for
            // cubic ones, where 4 / 3 names key 1.
            for (std::size_t key = perKey / 2; key < channel.values.size(); key += perKey) {
                if (channel.values[key] == Vector4(0)) {
                    throw Error(
                        "its key {} turns by the quaternion 0, 0, 0, 0, which is no turn at all",
                        key / perKey);
                }
            }
            for (Vector4& value : channel.values) value = LeftHandedRotation(value);
        } else if (property == "translation" || property == "scale") {
            channel.property = property == "scale" ? Scale : Position;
            // Mirroring an axis negates a position along it but leaves a scale as it is, so only
            // positions are converted.
            for (const Vector3& value : file_.Read<Vector3>(sampler.output)) {
                channel.values.emplace_back(channel.property == Scale ? value : LeftHanded(value),
                                            0);
            }
        } else {
            throw Error("a channel animates \"{}\", which is none of glTF's", property);
        }
        if (channel.values.size() != channel.times.size() * perKey) {
            throw Error("its {} has {} values for {} key times", property, channel.values.size(),
                        channel.times.size());
        }
        channels.push_back(std::move(channel));
    }

private:
    static void CheckTimes(const std::vector<float>& times) {
        for (std::size_t key = 0; key < times.size(); ++key) {
            if (times[key] < 0)
                throw Error("its key {} is at {} s, before the start", key, times[key]);
            // Equal neighbours pass; only a fall is refused.
            if (key > 0 && times[key] < times[key - 1]) {
                throw Error("its key times fall from {} s to {} s: they must rise", times[key - 1],
                            times[key]);
            }
        }
    }

    std::string PathOf(int node) const {
        std::string path = file_.NodeName(node);
        for (int depth = 0; (node = parents_[node]) != -1; ++depth) {
            // The bound also ends the walk if the parents form a cycle.
            if (depth > kMaxGltfDepth) {
                throw Error("nodes are nested more than {} deep", kMaxGltfDepth);
            }
            path = file_.NodeName(node) + '/' + path;
        }
        return path;
    }

    const GltfFile& file_;
    std::vector<int> parents_;
};

}  // namespace

std::vector<AnimationChannel> ReadGltfChannels(const GltfFile& file, int index) {
    const tinygltf::Animation& source = Indexed(file->animations, index, "animation");
    try {
        const ChannelReader reader(file);
        std::vector<AnimationChannel> channels;
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            // A channel may leave its node out, which the parser gives as -1.
            if (channel.target_node == -1) continue;
            reader.Add(channel, Indexed(source.samplers, channel.sampler, "sampler"), channels);
        }
        return channels;
    } catch (const Error& error) {
        throw Error("{}: {}", GltfItemName("animation", index, source.name), error.what());
    }
}

}  // namespace engine

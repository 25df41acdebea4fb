/*
 * Turns a finished model into the bytes of one binary glTF file. The writer's constructor does the
 * whole conversion: it walks nodes, images, materials and clips in the model's own order, so a
 * number in the model is also the number in the matching glTF list. Bulk data goes through View
 * into one growing buffer, while a JSON tree grows beside it and refers to it by number; Bytes
 * then frames the two as chunks. Geometry, matrices and key frames are mirrored in x by the same
 * rule, so a change to one needs the same change in the others.
 */
#include "modeler/model/glb_writer.h"

#include <glm/gtc/color_space.hpp>

namespace modeler {
namespace {

// glTF names component types, filters and wrapping by their OpenGL numbers.
constexpr int kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126;
constexpr int kLinear = 9729, kLinearMipmaps = 9987, kRepeat = 10497, kClampToEdge = 33071;

/// A key is left out if the line between its neighbours passes this near to it.
constexpr float kKeyTolerance = 2e-4f;

// Being linear, this serves positions, normals and morph offsets alike.
Vector3 RightHanded(const Vector3& vector) {
    return {-vector.x, vector.y, vector.z};
}

// Alpha is clamped but not converted, as it is no colour: (0.5, 0.5, 0.5, 0.5) becomes about
// (0.21, 0.21, 0.21, 0.5).
Vector4 Linear(const Vector4& color) {
    return glm::convertSRGBToLinear(glm::clamp(color, 0.0f, 1.0f));
}

template <int N>
Json ListOf(const glm::vec<N, float>& vector) {
    Json list;
    for (int index = 0; index < N; ++index) list.push_back(JsonFloat(vector[index]));
    return list;
}

template <class Item, class Get>
auto Gather(const std::vector<Item>& items, Get get) {
    // `items[0]` is never evaluated here, just asked for its type, so an empty list is fine. `get`
    // must return a value, since a vector cannot hold references.
    std::vector<decltype(get(items[0]))> values(items.size());
    std::ranges::transform(items, values.begin(), get);
    return values;
}

/// Which samples a channel cannot do without.
std::vector<int> NeededSamples(const std::vector<std::vector<float>>& samples) {
    // Whether a straight line between two samples passes close enough to those between them,
    // number by number. Neighbours have nothing between them and so always pass.
    const auto spans = [&](int from, int to) {
        for (int at = from + 1; at < to; ++at) {
            const float t = float(at - from) / (to - from);
            for (std::size_t part = 0; part < samples[at].size(); ++part) {
                const float line = std::lerp(samples[from][part], samples[to][part], t);
                if (std::abs(line - samples[at][part]) > kKeyTolerance) return false;
            }
        }
        return true;
    };
    // Expects at least two samples, the two ends of the clip.
    const int last = samples.size() - 1;
    std::vector<int> needed{0};
    // A channel that stays still or moves evenly needs no more than its ends.
    if (!spans(0, last)) {
        for (int at = 1; at < last; ++at) {
            // The line is tested from the last kept sample, so it must still fit the samples
            // dropped since then. For 0, 1, 2, 1, 0: sample 1 lies between 0 and 2 and goes; 2
            // stays, as a line from 0 to sample 3 misses it; 3 goes. That leaves 0, 2 and 4.
            if (!spans(needed.back(), at + 1)) needed.push_back(at);
        }
    }
    needed.push_back(last);
    return needed;
}

class GlbWriter {
public:
    GlbWriter(const Model& model, const std::string& name) : model_(model) {
        gltf_["asset"] = {{"version", "2.0"}, {"generator", "diorama-pack"}};
        gltf_["scene"] = 0;
        // The scene has to exist before the nodes, because a node without a parent enters itself
        // in scene 0.
        Add("scenes", {{"name", name}});
        for (std::size_t node = 0; node < model.nodes.size(); ++node) WriteNode(node);
        for (const EmbeddedImage& image : model.images) WriteImage(image);
        for (const Material& material : model.materials) WriteMaterial(material);
        for (const Clip& clip : model.clips) WriteClip(clip);
        // A chunk's length must be a multiple of four. Padding before the length is noted keeps
        // the buffer's length equal to the chunk's: 13 bytes become 16 in both.
        binary_.resize((binary_.size() + 3) / 4 * 4);
        if (!binary_.empty()) Add("buffers", {{"byteLength", binary_.size()}});
    }

    std::string Bytes() const {
        // GLB wants little-endian words, and this copies the bytes as the machine holds them, so
        // it relies on a little-endian host.
        const auto word = [](std::uint32_t value) {
            return std::string(reinterpret_cast<const char*>(&value), sizeof value);
        };
        std::string json = DumpJson(gltf_);
        // The padding has to be spaces, which JSON allows after its end, unlike zero bytes.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        std::string chunks = word(json.size()) + "JSON" + json;
        // The explicit 4 keeps the zero byte that ends the chunk's type; without it the string
        // would stop after three letters.
        if (!binary_.empty()) chunks += word(binary_.size()) + std::string("BIN\0", 4) + binary_;
        // The 12 is the file's header of three words: the magic, the version and this total
        // length, which counts the header too.
        return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
    }

private:
    // Makes the list on first use, so one that nothing was added to stays out of the JSON; glTF
    // allows no empty lists. Returns the new item's number.
    int Add(const char* list, Json item) {
        gltf_[list].push_back(std::move(item));
        return gltf_[list].size() - 1;
    }

    template <class Values>
    int View(const Values& values) {
        // Starts the view at a multiple of four, which its floats and integers need. After an
        // image that ends at byte 13, the next view begins at 16.
        binary_.resize((binary_.size() + 3) / 4 * 4);
        const std::size_t offset = binary_.size(), length = values.size() * sizeof values[0];
        binary_.append(reinterpret_cast<const char*>(values.data()), length);
        return Add("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
    }

    template <class Value>
    int Accessor(const std::vector<Value>& values, const char* type, int component = kFloat) {
        // Counts one element for each item of `values`, so an item must have exactly the layout
        // that `type` and `component` tell. Sampler passes loose floats and corrects the count
        // itself.
        return Add("accessors", {{"bufferView", View(values)},
                                 {"componentType", component},
                                 {"count", values.size()},
                                 {"type", type}});
    }

    /// Gives the newest accessor the bounds that positions must have.
    void BoundLast(const std::vector<Vector3>& points) {
        // Needs at least one point, and must run before another accessor is added.
        Vector3 min = points[0], max = min;
        for (const Vector3& point : points) min = glm::min(min, point), max = glm::max(max, point);
        gltf_["accessors"].back().update({{"min", ListOf(min)}, {"max", ListOf(max)}});
    }

    /// A sparse accessor, since a morph leaves most vertices alone.
    int Offsets(const std::vector<Vertex>& from, const std::vector<Vertex>& to,
                Vector3 Vertex::* field) {
        std::vector<std::uint32_t> indices;
        std::vector<Vector3> offsets;
        for (std::size_t index = 0; index < from.size(); ++index) {
            // An exact comparison: a vertex counts as left alone when its value is the very same.
            // `to` must have the vertices of `from` in the same order.
            if (to[index].*field == from[index].*field) continue;
            indices.push_back(index);
            offsets.push_back(RightHanded(to[index].*field - from[index].*field));
        }
        // With no view of its own, an accessor is zero everywhere except where its sparse part
        // says otherwise, so the count is that of all vertices. The indices rise strictly, as glTF
        // demands, because the loop runs upward.
        Json accessor = {{"componentType", kFloat}, {"count", from.size()}, {"type", "VEC3"}};
        // A sparse part may not be empty, so a morph that moves nothing stays plain zeros.
        if (!indices.empty()) {
            accessor["sparse"] = {
                {"count", indices.size()},
                {"indices", {{"bufferView", View(indices)}, {"componentType", kUnsignedInt}}},
                {"values", {{"bufferView", View(offsets)}}}};
        }
        const int number = Add("accessors", std::move(accessor));
        // Vertices left alone have an offset of zero, which the bounds must take in. The views are
        // already written, so this extra entry reaches the bounds and not the file's data. It also
        // gives BoundLast a point when nothing moved.
        if (offsets.size() < from.size()) offsets.emplace_back();
        BoundLast(offsets);
        return number;
    }

    void WriteNode(int index) {
        const Node& node = model_.nodes[index];
        // Mirroring on both sides takes a right-handed point into the engine's space, applies the
        // matrix and brings it back. A shift of (1, 2, 3) becomes (-1, 2, 3), and the rotation
        // stays a rotation.
        const Pose pose = Pose::Of(kMirrorX * model_.ToParent(index) * kMirrorX);
        const Quaternion& turn = pose.rotation;
        Json json = {{"name", node.name},
                     {"translation", ListOf(pose.position)},
                     {"rotation", ListOf(Vector4(turn.x, turn.y, turn.z, turn.w))},
                     {"scale", ListOf(pose.scale)}};
        if (!node.extras.is_null()) json["extras"] = node.extras;
        if (!node.surfaces.empty()) {
            // A node has one skin for its whole mesh, so its surfaces share this list, and the
            // skin can be written after the last of them.
            std::vector<int> joints;
            Json mesh = {{"name", node.name}};
            for (const Surface& surface : node.surfaces) {
                mesh["primitives"].push_back(Primitive(surface, joints));
            }
            // The first surface speaks for the mesh: glTF wants the same targets in each of its
            // primitives.
            if (!node.surfaces[0].morphs.empty()) mesh["extras"]["targetNames"] = model_.morphs;
            json["mesh"] = Add("meshes", std::move(mesh));
            if (!joints.empty()) json["skin"] = Skin(node, joints);
        }
        // The node goes in before it is linked, and its parent must be in the list already.
        // Parents therefore come before their children in the model.
        Add("nodes", std::move(json));
        (node.parent < 0 ? gltf_["scenes"][0]["nodes"] : gltf_["nodes"][node.parent]["children"])
            .push_back(index);
    }

    Json Primitive(const Surface& surface, std::vector<int>& joints) {
        const std::vector<Vertex>& vertices = surface.geometry.vertices;
        const auto attribute = [&](const char* type, auto get) {
            return Accessor(Gather(vertices, get), type);
        };
        using V = const Vertex&;
        Json attributes;
        const auto positions = Gather(vertices, [](V v) { return RightHanded(v.position); });
        attributes["POSITION"] = Accessor(positions, "VEC3");
        BoundLast(positions);
        attributes["NORMAL"] = attribute("VEC3", [](V v) { return RightHanded(v.normal); });
        attributes["COLOR_0"] = attribute("VEC4", [](V v) { return Linear(v.color); });
        // glTF measures v from the top of the picture: 0.25 from the bottom becomes 0.75.
        attributes["TEXCOORD_0"] =
            attribute("VEC2", [](V v) { return Vector2(v.uv.x, 1 - v.uv.y); });
        // The second set is left out when no vertex uses it, that is, when it is zero throughout.
        if (std::ranges::any_of(vertices, [](V v) { return v.uv2 != Vector2(); })) {
            attributes["TEXCOORD_1"] =
                attribute("VEC2", [](V v) { return Vector2(v.uv2.x, 1 - v.uv2.y); });
        }
        if (!surface.influences.empty()) WriteInfluences(surface.influences, joints, attributes);

        std::vector<std::uint32_t> indices;
        for (const auto& [a, b, c] : surface.geometry.triangles) {
            // Mirroring turns triangles inside out, so two corners change places to make them face
            // outward again: 0, 1, 2 is written as 0, 2, 1.
            for (int corner : {a, c, b}) indices.push_back(corner);
        }
        Json primitive = {{"attributes", attributes},
                          {"indices", Accessor(indices, "SCALAR", kUnsignedInt)},
                          {"material", surface.material}};
        for (const std::vector<Vertex>& moved : surface.morphs) {
            primitive["targets"].push_back(
                {{"POSITION", Offsets(vertices, moved, &Vertex::position)},
                 {"NORMAL", Offsets(vertices, moved, &Vertex::normal)}});
        }
        return primitive;
    }

    /// A skin has only the bones that move it; `joints` gathers them.
    void WriteInfluences(const std::vector<Influence>& influences, std::vector<int>& joints,
                         Json& attributes) {
        const auto numbers = Gather(influences, [&](const Influence& influence) {
            std::array<std::uint16_t, 4> slots{};
            // Stops at the first weight that is not above zero, so the used bones must come first.
            // The slots after it stay 0.
            for (int slot = 0; slot < 4 && influence.weights[slot] > 0; ++slot) {
                // For a bone not yet listed the search ends at the list's size, which is just the
                // place it then gets. With joints 7 and 3, bone 9 gets slot 2 and is added there.
                slots[slot] = std::ranges::find(joints, influence.bones[slot]) - joints.begin();
                if (slots[slot] == joints.size()) joints.push_back(influence.bones[slot]);
            }
            return slots;
        });
        attributes["JOINTS_0"] = Accessor(numbers, "VEC4", kUnsignedShort);
        attributes["WEIGHTS_0"] =
            Accessor(Gather(influences, [](const Influence& own) { return own.weights; }), "VEC4");
    }

    int Skin(const Node& node, const std::vector<int>& joints) {
        const auto bindPoses = Gather(joints, [&](int joint) {
            // Takes a vertex from the mesh node's space to the model's, then into the bone's. At
            // rest the bone's own matrix cancels the inverse, and the vertex lies where the node
            // puts it. The order must be that of `joints`.
            return kMirrorX * glm::inverse(model_.nodes[joint].toModel) * node.toModel * kMirrorX;
        });
        return Add("skins",
                   {{"joints", joints}, {"inverseBindMatrices", Accessor(bindPoses, "MAT4")}});
    }

    void WriteImage(const EmbeddedImage& image) {
        const int wrap = image.repeats ? kRepeat : kClampToEdge;
        // One sampler, one image and one texture for each picture keep the three lists in step, so
        // a material can use a picture's number as a texture's.
        const int sampler = Add("samplers", {{"magFilter", kLinear},
                                             {"minFilter", kLinearMipmaps},
                                             {"wrapS", wrap},
                                             {"wrapT", wrap}});
        // Tells the two formats apart by the first bytes of a PNG; anything else is taken for a
        // JPEG.
        const char* type = image.bytes.starts_with("\x89PNG") ? "image/png" : "image/jpeg";
        const int source = Add("images", {{"bufferView", View(image.bytes)}, {"mimeType", type}});
        Add("textures", {{"name", image.name}, {"sampler", sampler}, {"source", source}});
    }

    void WriteMaterial(const Material& material) {
        Json surface = {{"baseColorFactor", ListOf(Linear(material.color.ToVector()))},
                        {"metallicFactor", 0},
                        {"roughnessFactor", JsonFloat(material.roughness)}};
        if (material.image >= 0) surface["baseColorTexture"]["index"] = material.image;
        // In the order of Material::Surface. glTF has no mode for the last two, which go out as
        // blended; their real kind travels in the extras.
        constexpr const char* kModes[] = {"OPAQUE", "MASK", "BLEND", "BLEND", "BLEND"};
        Json json = {{"name", material.name},
                     {"pbrMetallicRoughness", surface},
                     {"emissiveFactor", ListOf(Vector3(Linear(material.emission.ToVector())))},
                     {"alphaMode", kModes[int(material.surface)]},
                     {"doubleSided", material.doubleSided},
                     {"extras", material.extras}};
        if (material.unlit) {
            json["extensions"]["KHR_materials_unlit"] = Json::object();
            // Assigned whole, not appended, so several unlit materials still declare the extension
            // once.
            gltf_["extensionsUsed"] = Json::array({"KHR_materials_unlit"});
        }
        Add("materials", std::move(json));
    }

    void WriteClip(const Clip& clip) {
        Json json = {{"name", clip.name}, {"extras", {{"loop", clip.loops}}}};
        for (const Channel& channel : clip.channels) {
            // In the order of Channel::Property.
            constexpr const char* kPaths[] = {"translation", "rotation", "scale", "weights"};
            json["samplers"].push_back(Sampler(channel, clip.length));
            json["channels"].push_back(
                {{"sampler", json["samplers"].size() - 1},
                 {"target", {{"node", channel.node}, {"path", kPaths[int(channel.property)]}}}});
        }
        Add("animations", std::move(json));
    }

    Json Sampler(const Channel& channel, float length) {
        using enum Channel::Property;
        std::vector<float> times, values;
        for (const int at : NeededSamples(channel.samples)) {
            // Samples are evenly spaced: in a clip of 2 seconds with 5 samples, number 3 falls at
            // 2 * 3/4 = 1.5 seconds.
            times.push_back(length * (at / (channel.samples.size() - 1.0f)));
            std::vector<float> sample = channel.samples[at];
            if (channel.property == Translation) sample[0] *= -1;
            // A mirror in x reverses turns about y and z and keeps those about x. Scales and
            // weights need no change.
            if (channel.property == Rotation) sample[1] *= -1, sample[2] *= -1;
            values.insert(values.end(), sample.begin(), sample.end());
        }
        const int input = Accessor(times, "SCALAR");
        // glTF demands bounds for key times. Sample 0 is always kept, so the least is 0, and the
        // last time is the greatest.
        gltf_["accessors"].back().update({{"min", {0}}, {"max", {times.back()}}});
        const bool weights = channel.property == Weights;
        const int output = Accessor(values, weights                        ? "SCALAR"
                                            : channel.property == Rotation ? "VEC4"
                                                                           : "VEC3");
        // The accessor counted floats, but three rotations are 12 floats and 3 elements. Weights
        // stay counted singly, one for each morph at each key.
        if (!weights) gltf_["accessors"].back()["count"] = times.size();
        return {{"input", input}, {"output", output}};
    }

    const Model& model_;
    Json gltf_;
    std::string binary_;
};

}  // namespace

std::string WriteGlb(const Model& model, const std::string& name) {
    return GlbWriter(model, name).Bytes();
}

}  // namespace modeler

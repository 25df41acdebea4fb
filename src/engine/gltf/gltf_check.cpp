#include "engine/gltf/gltf_check.h"

#include <set>

#include "engine/gltf/gltf_clip.h"
#include "engine/gltf/gltf_file.h"
#include "engine/gltf/gltf_mesh.h"
#include "engine/render/image.h"

namespace engine {
namespace {

constexpr std::string_view kPaths[] = {"translation", "rotation", "scale", "weights"};
constexpr std::string_view kInterpolations[] = {"LINEAR", "STEP", "CUBICSPLINE"};
constexpr std::string_view kTextureSlots[] = {
    "/pbrMetallicRoughness/baseColorTexture", "/pbrMetallicRoughness/metallicRoughnessTexture",
    "/normalTexture", "/occlusionTexture", "/emissiveTexture"};
constexpr int kMaxMode = 6;   ///< TRIANGLE_FAN.
constexpr int kFloat = 5126;  ///< The component type of floats.
constexpr double kSlack =
    1e-3;  ///< How far a rotation's length may be off 1, as decimals leave it.

template <std::size_t N>
bool IsOneOf(const Json& value, const std::string_view (&names)[N]) {
    return value.is_string() &&
           std::ranges::find(names, value.get<std::string>()) != std::end(names);
}

/// How a message names an item: `node "Flag"`, or `node 2` if it has no name.
std::string NameOf(const Json& item, std::string_view kind, std::size_t index) {
    const Json& name = Member(item, "name");
    return name.is_string() && !name.get<std::string>().empty()
               ? fmt::format("{} \"{}\"", kind, name.get<std::string>())
               : fmt::format("{} {}", kind, index);
}

/// The list under `key`, or an empty one if there is none.
const Json& ListAt(const Json& json, std::string_view key) {
    static const Json kEmpty = Json::array();
    const Json& list = Member(json, key);
    if (list.is_null()) return kEmpty;
    if (!list.is_array()) throw Error("its {} are {}, where a list belongs", key, DumpJson(list));
    return list;
}

/// The numbers under `key`, if it is there; `count` of them, unless it is 0.
std::optional<std::vector<double>> NumbersAt(const Json& json, std::string_view key,
                                             std::size_t count) {
    const Json& list = Member(json, key);
    if (!json.contains(key)) return std::nullopt;
    const bool numbers = list.is_array() && std::ranges::all_of(list, &Json::is_number);
    if (!numbers || (count != 0 && list.size() != count)) {
        throw Error("its {} is {}, where {} belong{}", key, DumpJson(list),
                    count == 0 ? "a list of numbers" : fmt::format("{} numbers", count),
                    count == 0 ? "s" : "");
    }
    return list.get<std::vector<double>>();
}

class DocumentCheck {
public:
    DocumentCheck(const Json& document, const GltfRules& rules)
        : document_(document), rules_(rules) {}

    void Run() const {
        CheckAsset();
        NamedAt(document_, "scene", "scenes", "scene");
        Each("scenes", "scene", [&](const Json& scene, std::size_t) {
            for (const Json& node : ListAt(scene, "nodes")) Named(node, "nodes", "node");
        });
        Each("nodes", "node", [&](const Json& node, std::size_t) { CheckNode(node); });
        CheckHierarchy();
        Each("meshes", "mesh", [&](const Json& mesh, std::size_t) {
            const Json& primitives = ListAt(mesh, "primitives");
            if (primitives.empty()) throw Error("it has no primitives");
            for (const Json& primitive : primitives) CheckPrimitive(primitive);
            NumbersAt(mesh, "weights", 0);
        });
        Each("materials", "material", [&](const Json& material, std::size_t) {
            for (const std::string_view slot : kTextureSlots) {
                const Json::json_pointer pointer{std::string(slot)};
                if (!material.contains(pointer)) continue;
                const Json& texture = material.at(pointer);
                if (!texture.contains("index")) throw Error("its {} names no texture", slot);
                Named(texture.at("index"), "textures", "texture");
            }
            const Json& own = Member(Member(material, "extras"), "textures");
            if (own.is_object()) {
                for (const auto& [property, texture] : own.items()) {
                    Named(texture, "textures", "texture");
                }
            }
        });
        Each("textures", "texture", [&](const Json& texture, std::size_t) {
            if (!texture.contains("source")) throw Error("it has no image");
            Named(texture.at("source"), "images", "image");
            NamedAt(texture, "sampler", "samplers", "sampler");
        });
        Each("images", "image", [&](const Json& image, std::size_t) {
            NamedAt(image, "bufferView", "bufferViews", "buffer view");
        });
        Each("accessors", "accessor", [&](const Json& accessor, std::size_t) {
            NamedAt(accessor, "bufferView", "bufferViews", "buffer view");
            const Json& sparse = Member(accessor, "sparse");
            if (accessor.contains("sparse")) {
                Named(Member(Member(sparse, "indices"), "bufferView"), "bufferViews",
                      "buffer view");
                Named(Member(Member(sparse, "values"), "bufferView"), "bufferViews", "buffer view");
            }
            NumbersAt(accessor, "min", 0);
            NumbersAt(accessor, "max", 0);
        });
        Each("bufferViews", "buffer view", [&](const Json& view, std::size_t) {
            Named(Member(view, "buffer"), "buffers", "buffer");
        });
        Each("skins", "skin", [&](const Json& skin, std::size_t) { CheckSkin(skin); });
        Each("animations", "animation",
             [&](const Json& animation, std::size_t) { CheckAnimation(animation); });
    }

private:
    std::size_t Count(std::string_view list) const { return ListAt(document_, list).size(); }

    /// Throws unless `value` is the index of an item of the document's `list`.
    void Named(const Json& value, std::string_view list, std::string_view kind) const {
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() >= Count(list)) {
            throw Error("there is no {} {}", kind, DumpJson(value));
        }
    }

    /// The same, for a member that may be left out.
    void NamedAt(const Json& json, std::string_view key, std::string_view list,
                 std::string_view kind) const {
        if (json.contains(key)) Named(json.at(key), list, kind);
    }

    /// Runs `check` on each item of the document's `list`, naming the item in what it throws.
    template <class Check>
    void Each(std::string_view list, std::string_view kind, Check check) const {
        const Json& items = ListAt(document_, list);
        for (std::size_t index = 0; index < items.size(); ++index) {
            try {
                if (!items[index].is_object()) throw Error("it is {}", DumpJson(items[index]));
                check(items[index], index);
            } catch (const Error& error) {
                throw Error("{}: {}", NameOf(items[index], kind, index), error.what());
            }
        }
    }

    const Json& Item(std::string_view list, std::size_t index) const {
        return ListAt(document_, list)[index];
    }

    std::string NodeName(std::size_t index) const {
        return NameOf(Item("nodes", index), "node", index);
    }

    void CheckAsset() const {
        const Json& version = Member(Member(document_, "asset"), "version");
        if (!version.is_string()) throw Error("it gives no asset version, which glTF asks for");
        const std::string text = version.get<std::string>();
        if (text.substr(0, text.find('.')) != "2") {
            throw Error("its asset version is {}: only glTF 2 is read", DumpJson(version));
        }
    }

    void CheckNode(const Json& node) const {
        for (const Json& child : ListAt(node, "children")) Named(child, "nodes", "node");
        NamedAt(node, "mesh", "meshes", "mesh");
        NamedAt(node, "skin", "skins", "skin");
        NamedAt(node, "camera", "cameras", "camera");
        NumbersAt(node, "translation", 3);
        NumbersAt(node, "scale", 3);
        NumbersAt(node, "weights", 0);
        if (const auto rotation = NumbersAt(node, "rotation", 4)) {
            double length = 0;
            for (const double part : *rotation) length += part * part;
            length = std::sqrt(length);
            const std::string given = DumpJson(node.at("rotation"));
            if (length == 0) {
                throw Error("its rotation {} is no turn at all: a rotation has length 1", given);
            }
            if (std::abs(length - 1) > kSlack) {
                throw Error("its rotation {} has length {:.4}, where a rotation has length 1",
                            given, length);
            }
        }
        if (const auto matrix = NumbersAt(node, "matrix", 16)) {
            if (node.contains("translation") || node.contains("rotation") ||
                node.contains("scale")) {
                throw Error(
                    "it has a matrix beside its translation, rotation or scale: glTF gives a "
                    "node one or the other");
            }
            // Column by column, so its last row is every fourth number.
            const auto& m = *matrix;
            if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) {
                throw Error("its matrix is not affine: its last row must be 0, 0, 0, 1");
            }
        }
    }

    /// Each node has at most one parent, in the scenes or among the nodes, and none lies below
    /// itself.
    void CheckHierarchy() const {
        const Json& nodes = ListAt(document_, "nodes");
        constexpr std::size_t kNone = -1;
        std::vector<std::size_t> parents(nodes.size(), kNone);
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            for (const Json& child : ListAt(nodes[index], "children")) {
                std::size_t& parent = parents[child.get<std::size_t>()];
                if (parent != kNone) {
                    throw Error("{} has two parents, {} and {}", NodeName(child), NodeName(parent),
                                NodeName(index));
                }
                parent = index;
            }
        }
        // Walks up from each node, through nodes not yet seen; one seen on this walk is a loop.
        std::vector<std::size_t> walk(nodes.size(), kNone);
        for (std::size_t start = 0; start < nodes.size(); ++start) {
            for (std::size_t at = start; at != kNone && walk[at] != start; at = parents[at]) {
                if (walk[at] != kNone) break;
                walk[at] = start;
                if (parents[at] != kNone && walk[parents[at]] == start) {
                    throw Error("{} lies below itself", NodeName(parents[at]));
                }
            }
        }
        const Json& scenes = ListAt(document_, "scenes");
        for (std::size_t scene = 0; scene < scenes.size(); ++scene) {
            std::set<std::size_t> roots;
            for (const Json& root : ListAt(scenes[scene], "nodes")) {
                const std::size_t node = root.get<std::size_t>();
                if (parents[node] != kNone || !roots.insert(node).second) {
                    throw Error("{} has two parents: it is a root of {}{}", NodeName(node),
                                NameOf(scenes[scene], "scene", scene),
                                parents[node] == kNone
                                    ? " twice"
                                    : fmt::format(" and a child of {}", NodeName(parents[node])));
                }
            }
        }
    }

    void CheckPrimitive(const Json& primitive) const {
        if (!primitive.is_object()) throw Error("a primitive is {}", DumpJson(primitive));
        if (primitive.contains("mode")) {
            const Json& mode = primitive.at("mode");
            if (!mode.is_number_unsigned() || mode.get<std::uint64_t>() > kMaxMode) {
                throw Error("a primitive has mode {}, which is none of glTF's", DumpJson(mode));
            }
        }
        const Json& attributes = Member(primitive, "attributes");
        if (!attributes.contains("POSITION")) throw Error("a primitive has no positions");
        for (const auto& [name, accessor] : attributes.items()) {
            Named(accessor, "accessors", "accessor");
        }
        NamedAt(primitive, "indices", "accessors", "accessor");
        NamedAt(primitive, "material", "materials", "material");
        for (const Json& target : ListAt(primitive, "targets")) {
            if (!target.is_object()) throw Error("a morph target is {}", DumpJson(target));
            for (const auto& [name, accessor] : target.items()) {
                Named(accessor, "accessors", "accessor");
            }
        }
        if (!rules_.positionBounds) return;
        const std::size_t positions = attributes.at("POSITION").get<std::size_t>();
        for (const char* bound : {"min", "max"}) {
            if (!Item("accessors", positions).contains(bound)) {
                throw Error(
                    "accessor {} (POSITION) has no {}: glTF asks for the bounds of positions",
                    positions, bound);
            }
        }
    }

    void CheckSkin(const Json& skin) const {
        const Json& joints = ListAt(skin, "joints");
        for (const Json& joint : joints) Named(joint, "nodes", "node");
        NamedAt(skin, "skeleton", "nodes", "node");
        if (!skin.contains("inverseBindMatrices")) return;
        const Json& index = skin.at("inverseBindMatrices");
        Named(index, "accessors", "accessor");
        const Json& matrices = Item("accessors", index.get<std::size_t>());
        if (Member(matrices, "type") != "MAT4" || Member(matrices, "componentType") != kFloat) {
            throw Error(
                "its inverse bind matrices, accessor {}, are {} of component type {}: they must "
                "be MAT4 of floats",
                DumpJson(index), DumpJson(Member(matrices, "type")),
                DumpJson(Member(matrices, "componentType")));
        }
        const Json& count = Member(matrices, "count");
        if (!count.is_number_unsigned() || count.get<std::size_t>() < joints.size()) {
            throw Error("its skin has too few bind matrices: {} for {} joints", DumpJson(count),
                        joints.size());
        }
    }

    void CheckAnimation(const Json& animation) const {
        const Json& samplers = ListAt(animation, "samplers");
        for (std::size_t index = 0; index < samplers.size(); ++index) {
            const Json& sampler = samplers[index];
            Named(Member(sampler, "input"), "accessors", "accessor");
            Named(Member(sampler, "output"), "accessors", "accessor");
            if (sampler.contains("interpolation") &&
                !IsOneOf(sampler.at("interpolation"), kInterpolations)) {
                throw Error("sampler {} interpolates by {}, which is none of glTF's", index,
                            DumpJson(sampler.at("interpolation")));
            }
        }
        for (const Json& channel : ListAt(animation, "channels")) {
            const Json& sampler = Member(channel, "sampler");
            if (!sampler.is_number_unsigned() || sampler.get<std::size_t>() >= samplers.size()) {
                throw Error("there is no sampler {}", DumpJson(sampler));
            }
            const Json& target = Member(channel, "target");
            const Json& path = Member(target, "path");
            if (!IsOneOf(path, kPaths)) {
                throw Error("a channel animates {}, which is none of glTF's", DumpJson(path));
            }
            if (!target.contains("node")) continue;
            Named(target.at("node"), "nodes", "node");
            const std::size_t index = target.at("node").get<std::size_t>();
            const Json& node = Item("nodes", index);
            if (node.contains("matrix")) {
                throw Error(
                    "it animates {}, which has a matrix: glTF animates only a node's "
                    "translation, rotation and scale",
                    NodeName(index));
            }
            if (path == "weights" && !node.contains("mesh")) {
                throw Error("it animates the weights of {}, which has no mesh", NodeName(index));
            }
        }
    }

    const Json& document_;
    const GltfRules& rules_;
};

/// Runs `read`, naming the item in what it throws.
template <class Read>
void Within(const std::string& item, Read read) {
    try {
        read();
    } catch (const Error& error) {
        throw Error("{}: {}", item, error.what());
    }
}

}  // namespace

void CheckGltfDocument(const Json& document, const GltfRules& rules) {
    DocumentCheck(document, rules).Run();
}

std::vector<std::string> CheckGltf(std::string_view glb, const GltfRules& rules) {
    const GltfFile file(glb, rules);
    for (int view = 0; view < std::ssize(file->bufferViews); ++view) file.View(view);
    for (int accessor = 0; accessor < std::ssize(file->accessors); ++accessor) {
        file.Numbers(accessor);
    }

    // Each mesh as each node that wears it reads it: with its skin, or with none.
    std::map<int, std::set<int>> skins;
    for (const tinygltf::Node& node : file->nodes) {
        if (node.mesh != -1) skins[node.mesh].insert(node.skin);
    }
    for (int index = 0; index < std::ssize(file->meshes); ++index) {
        const tinygltf::Mesh& mesh = file->meshes[index];
        const std::set<int> worn = skins.contains(index) ? skins[index] : std::set{-1};
        for (const int skin : worn) {
            file.ForgetReads();
            Within(GltfItemName("mesh", index, mesh.name),
                   [&] { ReadGltfMesh(file, mesh, skin == -1 ? nullptr : &file->skins[skin]); });
        }
    }
    for (int index = 0; index < std::ssize(file->animations); ++index) {
        file.ForgetReads();
        ReadGltfChannels(file, index);
    }
    for (int index = 0; index < std::ssize(file->images); ++index) file.DecodeImage(index);

    std::vector<std::string> warnings;
    if (file->scenes.empty()) {
        warnings.emplace_back("it has no scene, so as a whole it draws nothing");
    } else if (file->scenes[std::max(file->defaultScene, 0)].nodes.empty()) {
        warnings.emplace_back("its scene has no nodes, so it draws nothing");
    }
    return warnings;
}

}  // namespace engine

/*
 * Checks a glTF file in two stages and throws an Error that names the item at fault.
 * CheckGltfDocument looks at the JSON alone: DocumentCheck::Run tests the lists, then the
 * references, numbers and hierarchy, and later steps use as indexes what earlier ones have tested.
 * CheckGltf opens a whole binary file and reads its views, accessors, meshes, animations and
 * images for the sake of what they throw, and returns warnings for a file that draws nothing.
 * ReferencesOf stands apart and collects the shaders and textures that material extras name.
 */
#include "engine/gltf/gltf_check.h"

#include <set>

#include "base/record.h"
#include "engine/gltf/gltf_clip.h"
#include "engine/gltf/gltf_file.h"
#include "engine/gltf/gltf_mesh.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/shader_source.h"

namespace engine {
namespace {

constexpr std::string_view kPaths[] = {"translation", "rotation", "scale", "weights"};
constexpr std::string_view kInterpolations[] = {"LINEAR", "STEP", "CUBICSPLINE"};
constexpr std::string_view kTextureSlots[] = {
    "/pbrMetallicRoughness/baseColorTexture", "/pbrMetallicRoughness/metallicRoughnessTexture",
    "/normalTexture", "/occlusionTexture", "/emissiveTexture"};
// Run tests all of these before anything else, so a list of the wrong kind is reported even if no
// item refers to it.
constexpr std::string_view kLists[] = {
    "scenes",    "nodes",       "meshes",  "materials", "textures",   "images", "samplers",
    "accessors", "bufferViews", "buffers", "skins",     "animations", "cameras"};
// Modes count up from 0, so one upper bound is enough to test them.
constexpr int kMaxMode = 6;   ///< TRIANGLE_FAN.
constexpr int kFloat = 5126;  ///< The component type of floats.

constexpr std::int64_t kWrapModes[] = {33071, 33648, 10497};  ///< Clamp, mirror, repeat.
constexpr std::int64_t kMagnifications[] = {9728, 9729};      ///< Nearest, linear.
/// Nearest and linear, then the four that read mipmaps.
constexpr std::int64_t kMinifications[] = {9728, 9729, 9984, 9985, 9986, 9987};

// Written as a negated comparison so that NaN, which compares false with everything, counts as
// large. A number equal to `largest` is still allowed.
bool IsLarge(double number, double largest = kMaxGltfNumber) {
    return !(std::abs(number) <= largest);
}

template <std::size_t N>
bool IsOneOf(const Json& value, const std::string_view (&names)[N]) {
    // The type is tested first, because get throws on a value that is not a string.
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
    // Static, because the function returns a reference that must outlive the call.
    static const Json kEmpty = Json::array();
    const Json& list = Member(json, key);
    // A list given as null counts as left out, too.
    if (list.is_null()) return kEmpty;
    if (!list.is_array()) throw Error("its {} are {}, where a list belongs", key, DumpJson(list));
    return list;
}

/// The numbers under `key`, if it is there; `count` of them, unless it is 0.
std::optional<std::vector<double>> NumbersAt(const Json& json, std::string_view key,
                                             std::size_t count) {
    const Json& list = Member(json, key);
    // Goes by the key and not by the value, so a member that is present but null is refused below
    // and does not pass as missing.
    if (!json.contains(key)) return std::nullopt;
    const bool numbers = list.is_array() && std::ranges::all_of(list, &Json::is_number);
    // With a count of 0, a list of any length passes, also an empty one. With a count of 3, both
    // [1, 2] and [1, 2, "3"] throw.
    if (!numbers || (count != 0 && list.size() != count)) {
        throw Error("its {} is {}, where {} belong{}", key, DumpJson(list),
                    count == 0 ? "a list of numbers" : fmt::format("{} numbers", count),
                    count == 0 ? "s" : "");
    }
    return list.get<std::vector<double>>();
}

/// The same, each a number that the library can place a node by.
std::optional<std::vector<double>> PlacementAt(const Json& json, std::string_view key,
                                               std::size_t count) {
    auto numbers = NumbersAt(json, key, count);
    if (numbers && std::ranges::any_of(*numbers, [](double number) { return IsLarge(number); })) {
        throw Error("its {} {} holds a number past {:g}, which cannot place it", key,
                    DumpJson(json.at(key)), kMaxGltfNumber);
    }
    return numbers;
}

/// A factor of a material, which glTF keeps from 0 to 1: `count` of them, or one if 0.
void FactorsAt(const Json& json, std::string_view key, std::size_t count) {
    // A null `json`, as Member gives for a missing parent object, contains nothing, so callers
    // need not test for the parent themselves.
    if (!json.contains(key)) return;
    const Json& given = json.at(key);
    std::vector<double> numbers;
    if (count > 0) {
        // The result can be dereferenced because the key is known to be there; a wrong value
        // throws before this.
        numbers = *NumbersAt(json, key, count);
    } else if (given.is_number()) {
        numbers.push_back(given.get<double>());
    } else {
        throw Error("its {} is {}, where a number belongs", key, DumpJson(given));
    }
    // Both ends are allowed. The range is negated as a whole so that NaN would fail as well.
    if (std::ranges::any_of(numbers, [](double number) { return !(number >= 0 && number <= 1); })) {
        throw Error("its {} is {}, where glTF keeps {} from 0 to 1", key, DumpJson(given),
                    count > 1 ? "each number" : "it");
    }
}

/// The names of the textures that every build has, which a material may name instead of an asset.
constexpr std::string_view kStockTextures[] = {"white", "black", "gray", "bump"};

/// Whether a text of a material's properties names a texture: not a colour, and not a stock one.
bool NamesTexture(const Json& value) {
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    // So "#80ff00", "bump" and an empty text name no texture, while "Bricks" does.
    return !text.empty() && !text.starts_with('#') &&
           std::ranges::find(kStockTextures, text) == std::end(kStockTextures);
}

/// A number of a material that is not a factor, such as a normal map's scale.
void NumberAt(const Json& json, std::string_view key, double least) {
    if (!json.contains(key)) return;
    const Json& given = json.at(key);
    // `least` is allowed itself. The type comes first in the test, since get would throw on a text
    // or a list.
    if (!given.is_number() || given.get<double>() < least || IsLarge(given.get<double>())) {
        throw Error("its {} is {}, where a number {}belongs", key, DumpJson(given),
                    least == 0 ? "from 0 " : "");
    }
}

/// What the library reads of a material's extras, as a material's own JSON gives it. Other keys
/// are other tools' own, and are left alone.
void CheckMaterialExtras(const Json& extras) {
    // Extras may be any JSON value in glTF, so one that is not an object belongs to another tool
    // and passes.
    if (!extras.is_object()) return;
    // By the readers that the material's own JSON is read with.
    const auto reads = []<class T>(const Json& value, T) {
        try {
            FromJson<T>(value);
            return true;
        } catch (const Error&) {
            return false;
        }
    };
    const auto refuse = [](std::string_view key, const Json& value, std::string_view belongs) {
        throw Error("its extras' {} is {}, where {} belongs", key, DumpJson(value), belongs);
    };
    // Here and for the keys below, contains decides whether there is something to check, so an
    // explicit null is refused like any other wrong type.
    if (const Json& shader = Member(extras, "shader"); extras.contains("shader")) {
        if (!shader.is_string()) refuse("shader", shader, "the name of a shader");
    }
    if (const Json& surface = Member(extras, "surface"); extras.contains("surface")) {
        if (!reads(surface, SurfaceType())) {
            refuse("surface", surface, "the name of a surface, such as \"Transparent\"");
        }
    }
    if (const Json& keywords = Member(extras, "keywords"); extras.contains("keywords")) {
        if (!keywords.is_array() || !std::ranges::all_of(keywords, &Json::is_string)) {
            refuse("keywords", keywords, "a list of names");
        }
    }
    if (const Json& queue = Member(extras, "renderQueue"); extras.contains("renderQueue")) {
        if (!reads(queue, int())) {
            refuse("renderQueue", queue, "a whole number");
        }
    }
    if (!extras.contains("properties")) return;
    const Json& properties = extras.at("properties");
    if (!properties.is_object()) refuse("properties", properties, "an object");
    const auto isFloat = [&](const Json& value) { return reads(value, float()); };
    // The order of the cases matters. Lists come first, then texts that start with '#', which must
    // parse as colours. Any other text passes, as it may name a texture, and so do null and
    // objects. What is left, a number or a boolean, has to read as a float.
    for (const auto& [name, value] : properties.items()) {
        const std::string key = fmt::format("property {}", name);
        if (value.is_array()) {
            // Shorter lists pass, down to an empty one; five numbers are refused.
            if (value.size() > 4 || !std::ranges::all_of(value, isFloat)) {
                refuse(key, value, "a list of at most four numbers");
            }
        } else if (value.is_string() && value.get<std::string>().starts_with('#')) {
            if (!Color::ParseHtml(value.get<std::string>())) refuse(key, value, "a colour");
        } else if (!value.is_string() && !value.is_null() && !value.is_object() &&
                   !isFloat(value)) {
            refuse(key, value, "a number");
        }
    }
}

// Checks one document. It keeps references to the document and the rules, so both must outlive it,
// and it changes neither.
class DocumentCheck {
public:
    DocumentCheck(const Json& document, const GltfRules& rules)
        : document_(document), rules_(rules) {}

    // The order is part of the contract: Item and the hierarchy check index without testing, and
    // rely on the steps before them having passed.
    void Run() const {
        for (const std::string_view list : kLists) ListAt(document_, list);
        CheckAsset();
        NamedAt(document_, "scene", "scenes", "scene");
        // Tests the roots as node indexes here, since CheckHierarchy later looks each one up in
        // its table of parents.
        Each("scenes", "scene", [&](const Json& scene, std::size_t) {
            for (const Json& node : ListAt(scene, "nodes")) Named(node, "nodes", "node");
        });
        Each("nodes", "node", [&](const Json& node, std::size_t) { CheckNode(node); });
        // Must follow the nodes' own check, which has shown that every child is the index of a
        // node.
        CheckHierarchy();
        Each("meshes", "mesh", [&](const Json& mesh, std::size_t) {
            const Json& primitives = ListAt(mesh, "primitives");
            if (primitives.empty()) throw Error("it has no primitives");
            // Comes before the weights, because CheckWeights reads the targets of the first
            // primitive.
            for (const Json& primitive : primitives) CheckPrimitive(primitive);
            if (const auto weights = PlacementAt(mesh, "weights", 0)) {
                CheckWeights(weights->size(), mesh);
            }
        });
        Each("materials", "material", [&](const Json& material, std::size_t) {
            for (const std::string_view slot : kTextureSlots) {
                // The slots are JSON pointers, so "/pbrMetallicRoughness/baseColorTexture" reaches
                // into the nested object. If the outer object is missing, the slot counts as
                // missing as well.
                const Json::json_pointer pointer{std::string(slot)};
                if (!material.contains(pointer)) continue;
                const Json& texture = material.at(pointer);
                if (!texture.contains("index")) throw Error("its {} names no texture", slot);
                Named(texture.at("index"), "textures", "texture");
                // A set is numbered from 0, so -1, 1.5 and "0" are all refused. Whether a mesh has
                // that set is not tested here.
                if (texture.contains("texCoord") && !texture.at("texCoord").is_number_unsigned()) {
                    throw Error("its {} reads coordinates {}, where the number of a set belongs",
                                slot, DumpJson(texture.at("texCoord")));
                }
            }
            CheckFactors(material);
            CheckMaterialExtras(Member(material, "extras"));
            // Extras may map names of properties to textures by index. Anything but an object
            // under this key is passed over.
            const Json& own = Member(Member(material, "extras"), "textures");
            if (own.is_object()) {
                for (const auto& [property, texture] : own.items()) {
                    Named(texture, "textures", "texture");
                }
            }
        });
        Each("textures", "texture", [&](const Json& texture, std::size_t) {
            // A texture must have a source here, whereas its sampler may be left out.
            if (!texture.contains("source")) throw Error("it has no image");
            Named(texture.at("source"), "images", "image");
            NamedAt(texture, "sampler", "samplers", "sampler");
        });
        Each("samplers", "sampler", [&](const Json& sampler, std::size_t) {
            CheckFilter(sampler, "wrapS", kWrapModes, "wrap mode");
            CheckFilter(sampler, "wrapT", kWrapModes, "wrap mode");
            CheckFilter(sampler, "magFilter", kMagnifications, "magnification filter");
            CheckFilter(sampler, "minFilter", kMinifications, "minification filter");
        });
        Each("images", "image", [&](const Json& image, std::size_t) {
            NamedAt(image, "bufferView", "bufferViews", "buffer view");
        });
        Each("accessors", "accessor", [&](const Json& accessor, std::size_t) {
            // An accessor may do without a buffer view. If it has a sparse part, though, both the
            // indices and the values of that need one: a missing member comes back as null, which
            // Named refuses.
            NamedAt(accessor, "bufferView", "bufferViews", "buffer view");
            const Json& sparse = Member(accessor, "sparse");
            if (accessor.contains("sparse")) {
                Named(Member(Member(sparse, "indices"), "bufferView"), "bufferViews",
                      "buffer view");
                Named(Member(Member(sparse, "values"), "bufferView"), "bufferViews", "buffer view");
            }
            // Called for what they throw; the numbers are not used. The lists may have any length,
            // since 0 is passed as the count.
            NumbersAt(accessor, "min", 0);
            NumbersAt(accessor, "max", 0);
        });
        Each("bufferViews", "buffer view", [&](const Json& view, std::size_t) {
            // Uses Named and not NamedAt, as a view without a buffer is an error.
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
        // With three nodes, 2 passes and 3 throws. Negative numbers, fractions and a missing
        // value, which is null, fail the type test. Comparing in 64 bits keeps a huge index from
        // being cut down to one that fits.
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
                // Settles that the item is an object before `check` looks for members in it.
                if (!items[index].is_object()) throw Error("it is {}", DumpJson(items[index]));
                check(items[index], index);
            } catch (const Error& error) {
                // Puts the item in front of the message, as in `node "Flag": there is no mesh 7`.
                // Since this wraps whatever `check` throws, the checks themselves speak of "it"
                // and "its".
                throw Error("{}: {}", NameOf(items[index], kind, index), error.what());
            }
        }
    }

    // Does not test the index: it must have passed Named, or come from a loop over the same list.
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
        // Compares what stands before the first dot, so "2.0" and "2.1" pass and "20.0" does not.
        // Without a dot, find gives npos and substr takes the whole text.
        if (text.substr(0, text.find('.')) != "2") {
            throw Error("its asset version is {}: only glTF 2 is read", DumpJson(version));
        }
    }

    /// Morph weights, of the mesh or of a node that wears it: one for each of its targets.
    void CheckWeights(std::size_t count, const Json& mesh) const {
        const Json& primitives = ListAt(mesh, "primitives");
        // Counts the targets of the first primitive alone, and a mesh with no primitives as having
        // none. Two targets with three weights throw, and so does an empty list of weights for a
        // mesh that has targets.
        const std::size_t targets =
            primitives.empty() ? 0 : ListAt(primitives[0], "targets").size();
        if (count != targets) {
            throw Error("it has {} morph weight(s) for {} morph target(s): glTF gives one each",
                        count, targets);
        }
    }

    // Members that are missing pass, since FactorsAt and NumberAt return early for them, also when
    // the object around them is missing.
    void CheckFactors(const Json& material) const {
        const Json& surface = Member(material, "pbrMetallicRoughness");
        FactorsAt(surface, "baseColorFactor", 4);
        FactorsAt(surface, "metallicFactor", 0);
        FactorsAt(surface, "roughnessFactor", 0);
        FactorsAt(material, "emissiveFactor", 3);
        FactorsAt(Member(material, "occlusionTexture"), "strength", 0);
        // Unlike the cutoff below, the scale may be negative, so its lower bound mirrors the upper
        // one.
        NumberAt(Member(material, "normalTexture"), "scale", -kMaxGltfNumber);
        NumberAt(material, "alphaCutoff", 0);
    }

    template <std::size_t N>
    static void CheckFilter(const Json& sampler, std::string_view key,
                            const std::int64_t (&allowed)[N], std::string_view kind) {
        if (!sampler.contains(key)) return;
        const Json& value = sampler.at(key);
        // The integer test comes first, so that 9728.5 is refused and not rounded down by get to a
        // value in the list.
        if (!value.is_number_integer() ||
            std::ranges::find(allowed, value.get<std::int64_t>()) == std::end(allowed)) {
            throw Error("its {} is {}, which is no {} of glTF's", key, DumpJson(value), kind);
        }
    }

    void CheckNode(const Json& node) const {
        for (const Json& child : ListAt(node, "children")) Named(child, "nodes", "node");
        NamedAt(node, "mesh", "meshes", "mesh");
        NamedAt(node, "skin", "skins", "skin");
        NamedAt(node, "camera", "cameras", "camera");
        PlacementAt(node, "translation", 3);
        PlacementAt(node, "scale", 3);
        if (const auto weights = PlacementAt(node, "weights", 0)) {
            if (!node.contains("mesh")) throw Error("it has morph weights and no mesh");
            // The mesh can be looked up because NamedAt has tested its index above.
            CheckWeights(weights->size(), Item("meshes", node.at("mesh").get<std::size_t>()));
        }
        // Reads plain numbers and not a placement: the test of the length below bounds each part
        // more tightly. For example, [0, 0, 0.6, 0.8] has length sqrt(0.36 + 0.64) = 1 and passes.
        if (const auto rotation = NumbersAt(node, "rotation", 4)) {
            double length = 0;
            for (const double part : *rotation) length += part * part;
            length = std::sqrt(length);
            const std::string given = DumpJson(node.at("rotation"));
            // Zero length has a message of its own, since no scaling could make a rotation of it.
            if (length == 0) {
                throw Error("its rotation {} is no turn at all: a rotation has length 1", given);
            }
            // Rounded numbers seldom give exactly 1, so a small difference is let through.
            if (std::abs(length - 1) > kGltfRotationSlack) {
                throw Error("its rotation {} has length {:.4}, where a rotation has length 1",
                            given, length);
            }
        }
        if (const auto matrix = PlacementAt(node, "matrix", 16)) {
            // The mere presence of a key counts here, even if its value would change nothing, such
            // as a scale of 1, 1, 1.
            if (node.contains("translation") || node.contains("rotation") ||
                node.contains("scale")) {
                throw Error(
                    "it has a matrix beside its translation, rotation or scale: glTF gives a "
                    "node one or the other");
            }
            // Column by column, so its last row is every fourth number.
            const auto& m = *matrix;
            // The translation therefore stands in numbers 12 to 14, and 15 is the corner. The
            // comparison is exact, with no slack for rounding.
            if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) {
                throw Error("its matrix is not affine: its last row must be 0, 0, 0, 1");
            }
        }
    }

    /// Each node has at most one parent, in the scenes or among the nodes, and none lies below
    /// itself.
    void CheckHierarchy() const {
        // Works from a table of parents, filled from the children lists, and uses it for three
        // questions in turn: whether there are loops, how deep each node lies, and whether the
        // roots of the scenes are free of parents.
        const Json& nodes = ListAt(document_, "nodes");
        // Converts to the largest size_t, which no index can reach.
        constexpr std::size_t kNone = -1;
        std::vector<std::size_t> parents(nodes.size(), kNone);
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            for (const Json& child : ListAt(nodes[index], "children")) {
                std::size_t& parent = parents[child.get<std::size_t>()];
                // If nodes 0 and 1 both list node 2, then parents[2] is 0 when node 1 comes to it,
                // and this throws. It throws as well if one node lists the same child twice.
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
            // walk[at] holds the start of the walk that first reached a node. If 0 and 1 are each
            // other's parent, the walk from 0 marks 0, then 1, and finds that the parent of 1 is
            // marked with 0 again, which is a loop.
            for (std::size_t at = start; at != kNone && walk[at] != start; at = parents[at]) {
                // An earlier walk has been here and went on up without finding a loop, so the rest
                // needs no second look. Each node is thus marked once, and the work grows with the
                // number of nodes and not with their depth.
                if (walk[at] != kNone) break;
                walk[at] = start;
                if (parents[at] != kNone && walk[parents[at]] == start) {
                    throw Error("{} lies below itself", NodeName(parents[at]));
                }
            }
        }
        // Each node's depth is one more than its parent's, which is found first.
        std::vector<int> depths(nodes.size(), -1);
        std::vector<std::size_t> above;
        for (std::size_t start = 0; start < nodes.size(); ++start) {
            // Climbs to the first node whose depth is known, or to a root. This ends only because
            // loops have been ruled out above: in a loop, no depth would ever be known.
            for (std::size_t at = start; at != kNone && depths[at] < 0; at = parents[at]) {
                above.push_back(at);
            }
            // Takes the nodes back from the top down. For a chain 0 > 1 > 2 entered at 2, `above`
            // holds 2, 1, 0, and the depths come out as 0, 1 and 2. A list is used in place of
            // recursion, so a deep file cannot exhaust the call stack.
            for (; !above.empty(); above.pop_back()) {
                const std::size_t node = above.back(), parent = parents[node];
                depths[node] = parent == kNone ? 0 : depths[parent] + 1;
                // Roots have depth 0, and a depth of exactly kMaxGltfDepth is still taken.
                if (depths[node] > kMaxGltfDepth) {
                    throw Error("{} is nested {} deep, past the {} that the library takes",
                                NodeName(node), depths[node], kMaxGltfDepth);
                }
            }
        }
        const Json& scenes = ListAt(document_, "scenes");
        for (std::size_t scene = 0; scene < scenes.size(); ++scene) {
            // Made anew for each scene, so two scenes may share a root, but one scene may not list
            // it twice.
            std::set<std::size_t> roots;
            for (const Json& root : ListAt(scenes[scene], "nodes")) {
                const std::size_t node = root.get<std::size_t>();
                // A node with a parent fails at once and is not inserted, and the message tells
                // the two cases apart by the same test of the parent.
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
        // Primitives are not items of a list of the document, so Each has not tested that they are
        // objects.
        if (!primitive.is_object()) throw Error("a primitive is {}", DumpJson(primitive));
        if (primitive.contains("mode")) {
            const Json& mode = primitive.at("mode");
            if (!mode.is_number_unsigned() || mode.get<std::uint64_t>() > kMaxMode) {
                throw Error("a primitive has mode {}, which is none of glTF's", DumpJson(mode));
            }
        }
        const Json& attributes = Member(primitive, "attributes");
        // Also catches a primitive without any attributes, since a null contains nothing.
        if (!attributes.contains("POSITION")) throw Error("a primitive has no positions");
        for (const auto& [name, accessor] : attributes.items()) {
            Named(accessor, "accessors", "accessor");
        }
        NamedAt(primitive, "indices", "accessors", "accessor");
        NamedAt(primitive, "material", "materials", "material");
        // Each target maps attributes to accessors, as the primitive does, but it need not move
        // the positions, so none is asked for.
        for (const Json& target : ListAt(primitive, "targets")) {
            if (!target.is_object()) throw Error("a morph target is {}", DumpJson(target));
            for (const auto& [name, accessor] : target.items()) {
                Named(accessor, "accessors", "accessor");
            }
        }
        // What follows applies only if the rules ask for it; the references above are tested in
        // any case.
        if (!rules_.positionBounds) return;
        // The loop over the attributes has shown this to be the index of an accessor, so Item may
        // use it.
        const std::size_t positions = attributes.at("POSITION").get<std::size_t>();
        for (const char* bound : {"min", "max"}) {
            if (!Item("accessors", positions).contains(bound)) {
                throw Error(
                    "accessor {} (POSITION) has no {}: glTF asks for the bounds of positions",
                    positions, bound);
            }
        }
    }

    // The joints must be nodes, each listed once. The matrices may be left out, but if they are
    // given, there must be enough of them in the right format.
    void CheckSkin(const Json& skin) const {
        const Json& joints = ListAt(skin, "joints");
        std::set<std::uint64_t> listed;
        for (const Json& joint : joints) {
            Named(joint, "nodes", "node");
            if (!listed.insert(joint.get<std::uint64_t>()).second) {
                throw Error("its joints list {} twice", NodeName(joint.get<std::size_t>()));
            }
        }
        NamedAt(skin, "skeleton", "nodes", "node");
        if (!skin.contains("inverseBindMatrices")) return;
        const Json& index = skin.at("inverseBindMatrices");
        Named(index, "accessors", "accessor");
        const Json& matrices = Item("accessors", index.get<std::size_t>());
        // A missing type or component type is null, which equals neither, so it is refused here as
        // well.
        if (Member(matrices, "type") != "MAT4" || Member(matrices, "componentType") != kFloat) {
            throw Error(
                "its inverse bind matrices, accessor {}, are {} of component type {}: they must "
                "be MAT4 of floats",
                DumpJson(index), DumpJson(Member(matrices, "type")),
                DumpJson(Member(matrices, "componentType")));
        }
        const Json& count = Member(matrices, "count");
        // More matrices than joints are allowed: for 3 joints, a count of 4 passes and a count of
        // 2 throws.
        if (!count.is_number_unsigned() || count.get<std::size_t>() < joints.size()) {
            throw Error("its skin has too few bind matrices: {} for {} joints", DumpJson(count),
                        joints.size());
        }
    }

    // Samplers belong to the animation and not to the document, so their indexes are compared with
    // this list and Named is not used for them. The message for a bad sampler gives its index,
    // because Each names just the animation.
    void CheckAnimation(const Json& animation) const {
        const Json& samplers = ListAt(animation, "samplers");
        for (std::size_t index = 0; index < samplers.size(); ++index) {
            const Json& sampler = samplers[index];
            Named(Member(sampler, "input"), "accessors", "accessor");
            Named(Member(sampler, "output"), "accessors", "accessor");
            // The interpolation may be left out; a null one is refused, since it is no text from
            // the list.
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
            // A channel need not name a node. Its sampler and path have been tested by now, and
            // the rest is about the node.
            if (!target.contains("node")) continue;
            Named(target.at("node"), "nodes", "node");
            const std::size_t index = target.at("node").get<std::size_t>();
            const Json& node = Item("nodes", index);
            // Refuses such a node whatever the path is, also for weights.
            if (node.contains("matrix")) {
                throw Error(
                    "it animates {}, which has a matrix: glTF animates only a node's "
                    "translation, rotation and scale",
                    NodeName(index));
            }
            // Whether the sampler's output holds the right number of weights is not tested here.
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

// Needs no buffers or images, only the parsed JSON, and returns quietly if nothing is wrong.
void CheckGltfDocument(const Json& document, const GltfRules& rules) {
    DocumentCheck(document, rules).Run();
}

// Tests types as it goes and passes over what does not fit, so a wrong type of shader or
// properties brings no message here; CheckMaterialExtras gives that. The same name is listed once
// for each place that uses it.
std::vector<GltfReference> ReferencesOf(const Json& document) {
    std::vector<GltfReference> references;
    const Json& materials = Member(document, "materials");
    for (std::size_t index = 0; materials.is_array() && index < materials.size(); ++index) {
        const Json& extras = Member(materials[index], "extras");
        const std::string material = NameOf(materials[index], "material", index);
        const Json& shader = Member(extras, "shader");
        // Shaders that are built in need no asset and are left out. The lookup goes by file, so
        // "Text3D" is sought as "Text3D.shader".
        if (shader.is_string() && !BuiltInShaderFile(shader.get<std::string>() + ".shader")) {
            references.push_back({shader.get<std::string>(), material + ": its extras' shader"});
        }
        const Json& properties = Member(extras, "properties");
        if (!properties.is_object()) continue;
        for (const auto& [name, value] : properties.items()) {
            if (NamesTexture(value)) {
                references.push_back(
                    {value.get<std::string>(), fmt::format("{}: its extras' {}", material, name)});
            }
        }
    }
    return references;
}

// Anything that cannot be read throws; the warnings are for a file that is sound but shows nothing
// as a whole. The results of the reads are dropped, as only their errors matter here.
std::vector<std::string> CheckGltf(std::string_view glb, const GltfRules& rules) {
    const GltfFile file(glb, rules);
    // Goes through all views and accessors, so that one which no mesh or animation uses is read
    // too.
    for (int view = 0; view < std::ssize(file->bufferViews); ++view) file.View(view);
    for (int accessor = 0; accessor < std::ssize(file->accessors); ++accessor) {
        file.Numbers(accessor);
    }

    // Each mesh as each node that wears it reads it: with its skin, or with none.
    std::map<int, std::set<int>> skins;
    for (const tinygltf::Node& node : file->nodes) {
        // In tinygltf, -1 stands for no mesh or no skin. If one node wears mesh 0 with skin 1 and
        // another wears it bare, skins[0] becomes {-1, 1} and the mesh is read twice. Nodes with
        // the same pair add nothing.
        if (node.mesh != -1) skins[node.mesh].insert(node.skin);
    }
    for (int index = 0; index < std::ssize(file->meshes); ++index) {
        const tinygltf::Mesh& mesh = file->meshes[index];
        // A mesh that no node wears is still read once, without a skin.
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
    // The scene to look at is the default one. If the file names none, defaultScene is -1, and max
    // makes that 0, the first scene; the empty list has to be ruled out before that.
    if (file->scenes.empty()) {
        warnings.emplace_back("it has no scene, so as a whole it draws nothing");
    } else if (file->scenes[std::max(file->defaultScene, 0)].nodes.empty()) {
        warnings.emplace_back("its scene has no nodes, so it draws nothing");
    }
    return warnings;
}

}  // namespace engine

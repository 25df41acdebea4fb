/*
 * Fits the textures of materials to the two coordinate sets that are read and to the sets that the
 * meshes wearing them carry. For each material, ReviewTextureSets finds its wearers once, then
 * takes the slots in the order of kSlots: it lowers a set that is too high, warns about
 * transforms, and last compares the set with the wearers' attributes. A texture whose set no
 * wearer has is pointed at TEXCOORD_0 or taken off the material. The order of slots matters, as
 * later ones are compared with the base colour's set.
 */
#include "modeler/gltf/texture_sets.h"

#include <optional>
#include <set>

#include "modeler/gltf/glb_parts.h"

namespace modeler {
namespace {

using namespace base;

constexpr std::string_view kTransform = "KHR_texture_transform";

/// A material's texture slot, by its place in the material.
struct Slot {
    std::string_view name;  ///< As warnings name it.
    // A JSON pointer that starts at the material, not at the document.
    const char* pointer;
};

// The base colour must stay first: ReviewTextureSets knows it by kSlots[0], and notes the set that
// its transform moves before the other slots are compared with it.
constexpr Slot kSlots[] = {
    {"base colour texture", "/pbrMetallicRoughness/baseColorTexture"},
    {"metal and roughness texture", "/pbrMetallicRoughness/metallicRoughnessTexture"},
    {"normal texture", "/normalTexture"},
    {"occlusion texture", "/occlusionTexture"},
    {"emissive texture", "/emissiveTexture"}};

/// The TEXCOORD_n that a texture reads: its transform may move it to another set.
int SetOf(const Json& texture) {
    // The transform's own texCoord comes first: a texture with texCoord 0 and a transform with
    // texCoord 1 reads set 1. With neither given, glTF's default of 0 holds.
    const Json& moved = Member(Member(Member(texture, "extensions"), kTransform), "texCoord");
    if (moved.is_number_unsigned()) return moved.get<int>();
    const Json& own = Member(texture, "texCoord");
    return own.is_number_unsigned() ? own.get<int>() : 0;
}

/// The library's shaders read two sets of coordinates.
constexpr int kLastSet = 1;

// Both places must change, since SetOf prefers the transform's texCoord and would still find the
// old set. The rest of the transform stays.
void ReadFirstSet(Json& texture) {
    texture["texCoord"] = 0;
    if (texture.contains("extensions") && texture["extensions"].contains(kTransform)) {
        texture["extensions"][kTransform].erase("texCoord");
    }
}

bool Has(const Json& primitive, int set) {
    return Member(primitive, "attributes").contains(fmt::format("TEXCOORD_{}", set));
}

/// The meshes whose triangles wear the material, and their primitives that do.
std::vector<std::pair<std::size_t, const Json*>> WearersOf(const Json& document,
                                                           std::size_t material) {
    std::vector<std::pair<std::size_t, const Json*>> wearers;
    const Json& meshes = Member(document, "meshes");
    for (std::size_t mesh = 0; mesh < meshes.size(); ++mesh) {
        for (const Json& primitive : Member(meshes[mesh], "primitives")) {
            const Json& mode = Member(primitive, "mode");
            // Modes 0 to 3 are points and lines; 4 and up are triangles, as is a primitive that
            // gives no mode.
            const bool triangles = !mode.is_number() || mode.get<int>() >= 4;
            const Json& worn = Member(primitive, "material");
            if (triangles && worn.is_number_unsigned() && worn.get<std::size_t>() == material) {
                // Points into the document, so it holds only while the meshes are not changed.
                // ReviewTextureSets alters nothing but materials while it uses these.
                wearers.emplace_back(mesh, &primitive);
            }
        }
    }
    return wearers;
}

}  // namespace

// Returns whether the document was altered; a warning alone does not count, as when only some of
// the wearers lack a set.
bool ReviewTextureSets(Json& document, std::vector<std::string>& warnings) {
    if (!Member(document, "materials").is_array()) return false;
    bool changed = false;
    Json& materials = document["materials"];
    for (std::size_t index = 0; index < materials.size(); ++index) {
        Json& material = materials[index];
        const std::string name = NameOf(material, "material", index);
        const auto wearers = WearersOf(document, index);
        std::optional<int> moved;  // The set that the base colour's transform moves, if any.
        for (const auto& [slot, pointer] : kSlots) {
            const Json::json_pointer place(pointer);
            if (!material.contains(place) || !material[place].is_object()) continue;
            Json& texture = material[place];
            int set = SetOf(texture);
            if (set > kLastSet) {
                warnings.push_back(
                    fmt::format("{}: its {} reads TEXCOORD_{}, and only TEXCOORD_0 "
                                "and TEXCOORD_1 are read: it reads TEXCOORD_0",
                                name, slot, set));
                ReadFirstSet(texture);
                changed = true;
                // The checks below must judge the set now read: a texture on TEXCOORD_3 is
                // compared with the wearers as one on TEXCOORD_0.
                set = 0;
            }
            // Only the base colour's transform is applied, to the coordinates that it reads.
            const bool base = slot == kSlots[0].name;
            const bool transformed = Member(texture, "extensions").contains(kTransform);
            // Taken after the set was lowered, so it is the set that the base colour really reads.
            // While it is empty it equals no set, and the comparison below stays false.
            if (base && transformed) moved = set;
            if (!base && transformed) {
                warnings.push_back(
                    fmt::format("{}: the texture transform of its {} is not applied", name, slot));
            } else if (!base && moved == set) {
                warnings.push_back(fmt::format(
                    "{}: its {} reads TEXCOORD_{}, which the base colour texture's transform "
                    "moves: it is drawn moved too",
                    name, slot, set));
            }

            bool anyHas = false, allHaveFirst = true;
            for (const auto& [mesh, primitive] : wearers) {
                anyHas |= Has(*primitive, set);
                allHaveFirst &= Has(*primitive, 0);
            }
            // Keeps it to one warning for each mesh and slot, however many of its primitives lack
            // the set. The first that lacks it decides the wording.
            std::set<std::size_t> told;
            for (const auto& [mesh, primitive] : wearers) {
                if (Has(*primitive, set) || !told.insert(mesh).second) continue;
                const std::string meshName = NameOf(document["meshes"][mesh], "mesh", mesh);
                warnings.push_back(
                    Has(*primitive, 0)
                        ? fmt::format("{}: its {} reads TEXCOORD_{}, which {} lacks: it reads "
                                      "TEXCOORD_0 there",
                                      name, slot, set, meshName)
                        : fmt::format("{}: its {} reads TEXCOORD_{}, which {} lacks, with any "
                                      "other coordinates: it is left out",
                                      name, slot, set, meshName));
            }
            // One wearer with the set is enough to keep the texture as written. A material that no
            // triangles wear has nothing to be compared with and is kept too.
            if (anyHas || wearers.empty()) continue;
            // No wearer has the set: the document says what is drawn.
            changed = true;
            // A texture on TEXCOORD_1 whose wearers all carry just TEXCOORD_0 is moved to that. If
            // the set was already 0, this cannot hold here, and the texture is removed.
            if (allHaveFirst) {
                ReadFirstSet(texture);
            } else {
                // The parent of "/normalTexture" is the material itself, that of a base colour
                // texture its pbrMetallicRoughness object. This ends the life of what `texture`
                // refers to, so nothing may use it afterwards.
                material[place.parent_pointer()].erase(place.back());
            }
        }
    }
    return changed;
}

}  // namespace modeler

#include "engine/gltf/gltf_check.h"
#include "modeler/gltf/accessors.h"
#include "modeler/gltf/draco_meshes.h"
#include "modeler/gltf/images.h"
#include "modeler/gltf/side_files.h"
#include "modeler/gltf/tangents.h"
#include "modeler/gltf/texture_sets.h"
#include "modeler/modeler.h"

namespace modeler {
namespace {

using namespace base;

/// What the library reads, besides what the packer decodes.
constexpr std::string_view kApplied[] = {"KHR_materials_unlit", "KHR_mesh_quantization",
                                         "KHR_texture_transform", kDracoExtension};

bool IsApplied(std::string_view extension) {
    return std::ranges::find(kApplied, extension) != std::end(kApplied);
}

std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    if (list.is_array()) {
        for (const Json& name : list) names.push_back(TextOf(name));
    }
    return names;
}

/// Warns of what the library will leave out of the model, which still looks right without it.
void Review(const Json& document, std::vector<std::string>& warnings) {
    for (const std::string& extension : Names(Member(document, "extensionsUsed"))) {
        if (!IsApplied(extension)) {
            warnings.push_back(fmt::format("the extension {} is not applied", extension));
        }
    }
    if (const std::size_t cameras = Member(document, "cameras").size(); cameras > 0) {
        warnings.push_back(
            fmt::format("its {} camera(s) are not read: a scene places its own", cameras));
    }
    const Json& meshes = Member(document, "meshes");
    for (std::size_t index = 0; index < meshes.size(); ++index) {
        int skipped = 0;
        bool moreJoints = false;
        for (const Json& primitive : Member(meshes[index], "primitives")) {
            const Json& mode = Member(primitive, "mode");
            if (mode.is_number() && mode.get<int>() < 4) ++skipped;
            moreJoints |= Member(primitive, "attributes").contains("JOINTS_1");
        }
        const std::string name = NameOf(meshes[index], "mesh", index);
        if (skipped > 0) {
            warnings.push_back(fmt::format(
                "{}: {} of its primitives are points or lines, which are left out", name, skipped));
        }
        if (moreJoints) {
            warnings.push_back(fmt::format(
                "{}: a vertex follows only its first four joints (JOINTS_0), their weights scaled "
                "to sum to 1: JOINTS_1 and on are left out",
                name));
        }
    }
}

/// Rotations that an exporter left a little off length 1 are made so, as the library takes them.
void NormaliseRotations(Json& document, std::vector<std::string>& warnings) {
    if (!Member(document, "nodes").is_array()) return;
    Json& nodes = document["nodes"];
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const Json& rotation = Member(nodes[index], "rotation");
        if (!rotation.is_array()) continue;
        double length = 0;
        for (const Json& part : rotation) length += std::pow(part.get<double>(), 2);
        length = std::sqrt(length);
        if (std::abs(length - 1) <= engine::kGltfUnitSlack) continue;
        warnings.push_back(
            fmt::format("{}: its rotation {} has length {:.7g}, where a rotation has length 1: it "
                        "is normalised",
                        NameOf(nodes[index], "node", index), DumpJson(rotation), length));
        Json unit = Json::array();
        for (const Json& part : rotation)
            unit.push_back(JsonFloat(float(part.get<double>() / length)));
        nodes[index]["rotation"] = std::move(unit);
    }
}

/// The library reads the extensions that it applies, and those that the packer decodes.
void CheckRequired(const Json& document) {
    for (const std::string& extension : Names(Member(document, "extensionsRequired"))) {
        if (!IsApplied(extension)) {
            throw Error("it needs the extension {}, which is not supported", extension);
        }
    }
}

}  // namespace

PreparedGltf PrepareGltf(const Path& file, const FileReader& read) {
    const bool binary = file.extension() == kGlbSuffix;
    try {
        const std::string bytes = read(file);
        // Before the side files are read, whose pictures a required extension may keep in a
        // format of its own.
        std::optional<GlbParts> source;
        if (binary) source = GlbParts::Read(bytes);
        CheckRequired(binary ? source->document : ParseJson(bytes));
        GlbParts parts = binary ? std::move(*source) : ReadGltfWithSideFiles(file, read);

        PreparedGltf prepared;
        const std::vector<std::string> used = Names(Member(parts.document, "extensionsUsed"));
        const bool compressed = std::ranges::find(used, kDracoExtension) != used.end();
        if (compressed) DecodeDracoMeshes(parts, prepared.warnings);
        // What the library would refuse is refused here by the same checks, before any mending:
        // of the source as the library would load it, where it could.
        std::vector<std::string> checked = engine::CheckGltf(
            binary && !compressed ? bytes : parts.Bytes(), {.positionBounds = false});

        Review(parts.document, prepared.warnings);
        ReviewTextureSets(parts.document, prepared.warnings);
        std::ranges::move(checked, std::back_inserter(prepared.warnings));
        NormaliseRotations(parts.document, prepared.warnings);
        MendImageTypes(parts, prepared.warnings);
        MendValues(parts, prepared.warnings);
        MendBounds(parts);
        AddTangents(parts);
        // Written anew from what was read, whatever chunks and padding the source had.
        prepared.glb = parts.Bytes();
        return prepared;
    } catch (const Error& error) {
        throw Error("{}: {}", file.string(), error.what());
    }
}

}  // namespace modeler

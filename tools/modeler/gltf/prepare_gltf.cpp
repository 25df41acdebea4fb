#include "modeler/gltf/accessors.h"
#include "modeler/gltf/draco_meshes.h"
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

}  // namespace

PreparedGltf PrepareGltf(const Path& file, const FileReader& read) {
    const bool binary = file.extension() == kGlbSuffix;
    const std::string bytes = binary ? read(file) : std::string();
    GlbParts parts = binary ? GlbParts::Read(bytes) : ReadGltfWithSideFiles(file, read);

    for (const std::string& extension : Names(Member(parts.document, "extensionsRequired"))) {
        if (!IsApplied(extension)) {
            throw Error("{}: it needs the glTF extension {}, which is not supported", file.string(),
                        extension);
        }
    }
    PreparedGltf prepared;
    Review(parts.document, prepared.warnings);
    const bool retextured = ReviewTextureSets(parts.document, prepared.warnings);

    const std::vector<std::string> used = Names(Member(parts.document, "extensionsUsed"));
    const bool compressed = std::ranges::find(used, kDracoExtension) != used.end();
    if (compressed) DecodeDracoMeshes(parts);
    bool mended = false;
    try {
        CheckGltf(parts);
        mended = MendValues(parts);
        mended |= MendBounds(parts);
        mended |= AddTangents(parts);
    } catch (const Error& error) {
        throw Error("{}: {}", file.string(), error.what());
    }
    prepared.glb = binary && !compressed && !mended && !retextured ? bytes : parts.Bytes();
    return prepared;
}

}  // namespace modeler

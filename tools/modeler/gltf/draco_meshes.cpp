/*
 * Turns primitives compressed with Draco into plain accessors over fresh buffer views.
 * DecodeDracoMeshes walks the meshes; DecodePrimitive decodes one primitive and hands its
 * attributes and triangle corners to Repoint, which appends the bytes as a view and rewrites the
 * accessor to match. The compressed views stay in place until the end, when the extension has left
 * the document's lists and DropUnusedViews clears out what nothing names. If it throws, earlier
 * primitives may already be decoded, so the parts are then a mixture.
 */
#include "modeler/gltf/draco_meshes.h"

#include "modeler/gltf/accessors.h"

#include <draco/compression/decode.h>

#include <cstdint>

namespace modeler {
namespace {

using namespace base;

int WidthOf(std::string_view type) {
    static constexpr std::pair<std::string_view, int> kWidths[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
    for (const auto& [name, width] : kWidths) {
        if (name == type) return width;
    }
    throw Error("an accessor of type \"{}\" cannot be decoded", type);
}

// Writes one value a point. Draco may store a value once for several points, so mapped_index first
// turns the point into the place of its value; the result is spread out in point order, which is
// what the indices count in.
template <class T>
std::string Values(const draco::PointAttribute& attribute, std::uint32_t points, int width) {
    std::vector<T> values(std::size_t(points) * width);
    for (std::uint32_t point = 0; point < points; ++point) {
        const auto value = attribute.mapped_index(draco::PointIndex(point));
        if (!attribute.ConvertValue<T>(value, static_cast<std::int8_t>(width),
                                       &values[point * width])) {
            throw Error("its attribute {} does not convert", attribute.unique_id());
        }
    }
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

/// The decoded values of one attribute, in the accessor's component type.
std::string ValuesOf(const draco::PointAttribute& attribute, std::uint32_t points,
                     const Json& accessor) {
    const int width = WidthOf(TextOf(Member(accessor, "type")));
    switch (Member(accessor, "componentType").get<int>()) {
        case 5120: return Values<std::int8_t>(attribute, points, width);
        case 5121: return Values<std::uint8_t>(attribute, points, width);
        case 5122: return Values<std::int16_t>(attribute, points, width);
        case 5123: return Values<std::uint16_t>(attribute, points, width);
        case 5125: return Values<std::uint32_t>(attribute, points, width);
        case 5126: return Values<float>(attribute, points, width);
        default: throw Error("an accessor has no component type that can be decoded");
    }
}

// The reference points into the document's accessor list. Repoint may hold it while it adds views,
// because that grows another list.
Json& AccessorAt(Json& document, const Json& index) {
    Json& accessors = document["accessors"];
    if (!index.is_number_unsigned() || !accessors.is_array() ||
        index.get<std::size_t>() >= accessors.size()) {
        throw Error("it names no accessor {}", DumpJson(index));
    }
    return accessors[index.get<std::size_t>()];
}

/// Points the accessor at fresh values of `count` elements, and bounds them anew: those given may
/// be of the compressed values. Vertex data starts each element on a multiple of 4 bytes; indices
/// lie packed.
void Repoint(GlbParts& parts, const Json& index, std::string_view values, std::size_t count,
             bool vertices, std::string_view role, std::vector<std::string>& warnings) {
    Json& accessor = AccessorAt(parts.document, index);
    // A missing count is null, which differs from the number too, so it is warned of and filled in
    // like a wrong one.
    if (const Json& given = Member(accessor, "count"); given != count) {
        const std::string says = given.is_null()
                                     ? "gives no count"
                                     : fmt::format("says it has {} elements", DumpJson(given));
        warnings.push_back(
            fmt::format("accessor {} ({}) {}, where its Draco data decodes to {}: it is given {}",
                        index.get<std::size_t>(), role, says, count, count));
    }
    // The size of an element comes from the data: 36 bytes for 3 vertices are 12 each. The test
    // for 0 guards that division.
    accessor["bufferView"] = vertices && count > 0
                                 ? parts.AddVertexView(values, values.size() / count)
                                 : parts.AddView(values);
    accessor["count"] = count;
    accessor.erase("byteOffset");
    accessor.erase("sparse");
    // Comes last, because it reads the accessor back through the new view and count; with the old
    // offset or sparse values still there it would bound the wrong numbers.
    SetBounds(parts, index.get<std::size_t>());
}

void DecodePrimitive(GlbParts& parts, Json& primitive, std::vector<std::string>& warnings) {
    const Json compressed = primitive["extensions"][kDracoExtension];
    // These bytes lie in parts.binary, which moves when Repoint appends to it, so decoding has to
    // be over before the first Repoint.
    const std::string_view bytes = parts.ViewBytes(Member(compressed, "bufferView").get<int>());
    draco::DecoderBuffer buffer;
    buffer.Init(bytes.data(), bytes.size());
    auto decoded = draco::Decoder().DecodeMeshFromBuffer(&buffer);
    if (!decoded.ok()) {
        throw Error("its Draco data does not decode: {}", decoded.status().error_msg_string());
    }
    const std::unique_ptr<draco::Mesh> mesh = std::move(decoded).value();
    const std::uint32_t points = mesh->num_points();

    std::map<std::uint32_t, std::string> filled;  ///< The attribute that each id fills.
    for (const auto& [name, id] : Member(compressed, "attributes").items()) {
        const draco::PointAttribute* attribute =
            id.is_number_unsigned() ? mesh->GetAttributeByUniqueId(id.get<std::uint32_t>())
                                    : nullptr;
        if (!attribute) throw Error("its Draco data has no attribute {}", name);
        // An id already taken keeps its first name, so `other` is the earlier attribute: if NORMAL
        // and TANGENT both give 1, the message names both.
        if (const auto [other, first] = filled.emplace(id.get<std::uint32_t>(), name); !first) {
            throw Error("its {} and {} are both Draco attribute {}: each has one of its own",
                        other->second, name, other->first);
        }
        // An attribute that the extension lists but the primitive lacks gives no index here, and
        // AccessorAt throws for it.
        const Json index = Member(primitive["attributes"], name);
        Repoint(parts, index, ValuesOf(*attribute, points, AccessorAt(parts.document, index)),
                points, true, name, warnings);
    }

    std::vector<std::uint32_t> corners;
    corners.reserve(std::size_t(mesh->num_faces()) * 3);
    // Three corners a face, in face order: faces (0, 1, 2) and (2, 1, 3) give 0, 1, 2, 2, 1, 3.
    // They are point numbers, so they fit the vertex values as Values lays them out.
    for (draco::FaceIndex face(0); face < mesh->num_faces(); ++face) {
        for (const draco::PointIndex corner : mesh->face(face)) corners.push_back(corner.value());
    }
    if (primitive.contains("indices")) {
        const Json indices = primitive["indices"];
        // Whatever type the indices declared, the corners are 32-bit unsigned. This is set before
        // Repoint, whose SetBounds reads them by the declared type.
        AccessorAt(parts.document, indices)["componentType"] = 5125;
        Repoint(parts, indices, {reinterpret_cast<const char*>(corners.data()), corners.size() * 4},
                corners.size(), false, "indices", warnings);
    }
    primitive["extensions"].erase(kDracoExtension);
    if (primitive["extensions"].empty()) primitive.erase("extensions");
}

void Forget(Json& document, std::string_view list) {
    if (!document.contains(list)) return;
    Json& names = document[list];
    names.erase(std::remove(names.begin(), names.end(), Json(kDracoExtension)), names.end());
    // glTF allows no empty list here, so the member goes with its last name.
    if (names.empty()) document.erase(list);
}

}  // namespace

void DecodeDracoMeshes(GlbParts& parts, std::vector<std::string>& warnings) {
    Json& document = parts.document;
    if (document.contains("meshes")) {
        for (std::size_t index = 0; index < document["meshes"].size(); ++index) {
            Json& mesh = document["meshes"][index];
            // Kept apart until the mesh is done, so that its name can be put before each warning.
            std::vector<std::string> own;
            try {
                for (Json& primitive : mesh["primitives"]) {
                    if (Member(Member(primitive, "extensions"), kDracoExtension).is_object()) {
                        DecodePrimitive(parts, primitive, own);
                    }
                }
                for (const std::string& warning : own) {
                    warnings.push_back(fmt::format("{}: {}", NameOf(mesh, "mesh", index), warning));
                }
            } catch (const std::exception& error) {
                // Catches more than base::Error: the JSON library's own exceptions, such as for a
                // member of the wrong type, also leave as an Error that names the mesh.
                throw Error("{}: {}", NameOf(mesh, "mesh", index), error.what());
            }
        }
    }
    Forget(document, "extensionsUsed");
    Forget(document, "extensionsRequired");
    parts.DropUnusedViews();
}

}  // namespace modeler

#include "modeler/gltf/draco_meshes.h"

#include "modeler/gltf/accessors.h"

#include <draco/compression/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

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

/// Puts back what glTF asks of an attribute's floats, which quantisation may have moved by a
/// little: colours and weights from 0 to 1, a vertex's weights summing to 1, normals and tangents
/// of length 1 and a tangent's sign of ±1.
void Tidy(std::string_view name, std::span<float> values, int width) {
    const auto each = [&](auto&& mend) {
        for (std::size_t at = 0; at + width <= values.size(); at += width) {
            mend(values.subspan(at, width));
        }
    };
    const auto unit = [](std::span<float> vector) {
        float length = 0;
        for (const float part : vector) length += part * part;
        length = std::sqrt(length);
        if (length == 0 || !std::isfinite(length)) return;
        for (float& part : vector) part /= length;
    };
    if (name.starts_with("COLOR_")) {
        for (float& value : values) value = std::clamp(value, 0.0f, 1.0f);
    } else if (name.starts_with("WEIGHTS_")) {
        each([](std::span<float> weights) {
            float sum = 0;
            for (float& weight : weights) sum += weight = std::clamp(weight, 0.0f, 1.0f);
            if (sum == 0) return;
            for (float& weight : weights) weight /= sum;
            // The largest takes up what rounding leaves, so that they sum to 1 exactly.
            float& largest = *std::ranges::max_element(weights);
            largest = 0;
            float rest = 0;
            for (const float weight : weights) rest += weight;
            largest = 1 - rest;
        });
    } else if (name == "NORMAL") {
        each(unit);
    } else if (name == "TANGENT" && width == 4) {
        each([&](std::span<float> tangent) {
            unit(tangent.first(3));
            tangent[3] = tangent[3] < 0 ? -1.0f : 1.0f;
        });
    }
}

/// The decoded values of one attribute, in the accessor's component type.
std::string ValuesOf(const draco::PointAttribute& attribute, std::uint32_t points,
                     std::string_view name, const Json& accessor) {
    const int width = WidthOf(TextOf(Member(accessor, "type")));
    switch (Member(accessor, "componentType").get<int>()) {
        case 5120: return Values<std::int8_t>(attribute, points, width);
        case 5121: return Values<std::uint8_t>(attribute, points, width);
        case 5122: return Values<std::int16_t>(attribute, points, width);
        case 5123: return Values<std::uint16_t>(attribute, points, width);
        case 5125: return Values<std::uint32_t>(attribute, points, width);
        case 5126: {
            std::string values = Values<float>(attribute, points, width);
            std::vector<float> floats(values.size() / sizeof(float));
            std::memcpy(floats.data(), values.data(), values.size());
            Tidy(name, floats, width);
            std::memcpy(values.data(), floats.data(), values.size());
            return values;
        }
        default: throw Error("an accessor has no component type that can be decoded");
    }
}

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
             bool vertices) {
    Json& accessor = AccessorAt(parts.document, index);
    accessor["bufferView"] = vertices && count > 0
                                 ? parts.AddVertexView(values, values.size() / count)
                                 : parts.AddView(values);
    accessor["count"] = count;
    accessor.erase("byteOffset");
    accessor.erase("sparse");
    SetBounds(parts, index.get<std::size_t>());
}

void DecodePrimitive(GlbParts& parts, Json& primitive) {
    const Json compressed = primitive["extensions"][kDracoExtension];
    const std::string_view bytes = parts.ViewBytes(Member(compressed, "bufferView").get<int>());
    draco::DecoderBuffer buffer;
    buffer.Init(bytes.data(), bytes.size());
    auto decoded = draco::Decoder().DecodeMeshFromBuffer(&buffer);
    if (!decoded.ok()) {
        throw Error("its Draco data does not decode: {}", decoded.status().error_msg_string());
    }
    const std::unique_ptr<draco::Mesh> mesh = std::move(decoded).value();
    const std::uint32_t points = mesh->num_points();

    for (const auto& [name, id] : Member(compressed, "attributes").items()) {
        const draco::PointAttribute* attribute =
            id.is_number_unsigned() ? mesh->GetAttributeByUniqueId(id.get<std::uint32_t>())
                                    : nullptr;
        if (!attribute) throw Error("its Draco data has no attribute {}", name);
        const Json index = Member(primitive["attributes"], name);
        Repoint(parts, index, ValuesOf(*attribute, points, name, AccessorAt(parts.document, index)),
                points, true);
    }

    std::vector<std::uint32_t> corners;
    corners.reserve(std::size_t(mesh->num_faces()) * 3);
    for (draco::FaceIndex face(0); face < mesh->num_faces(); ++face) {
        for (const draco::PointIndex corner : mesh->face(face)) corners.push_back(corner.value());
    }
    if (primitive.contains("indices")) {
        const Json indices = primitive["indices"];
        AccessorAt(parts.document, indices)["componentType"] = 5125;
        Repoint(parts, indices, {reinterpret_cast<const char*>(corners.data()), corners.size() * 4},
                corners.size(), false);
    }
    primitive["extensions"].erase(kDracoExtension);
    if (primitive["extensions"].empty()) primitive.erase("extensions");
}

void Forget(Json& document, std::string_view list) {
    if (!document.contains(list)) return;
    Json& names = document[list];
    names.erase(std::remove(names.begin(), names.end(), Json(kDracoExtension)), names.end());
    if (names.empty()) document.erase(list);
}

}  // namespace

void DecodeDracoMeshes(GlbParts& parts) {
    Json& document = parts.document;
    if (document.contains("meshes")) {
        for (std::size_t index = 0; index < document["meshes"].size(); ++index) {
            Json& mesh = document["meshes"][index];
            try {
                for (Json& primitive : mesh["primitives"]) {
                    if (Member(Member(primitive, "extensions"), kDracoExtension).is_object()) {
                        DecodePrimitive(parts, primitive);
                    }
                }
            } catch (const std::exception& error) {
                throw Error("{}: {}", NameOf(mesh, "mesh", index), error.what());
            }
        }
    }
    Forget(document, "extensionsUsed");
    Forget(document, "extensionsRequired");
    parts.DropUnusedViews();
}

}  // namespace modeler

/*
 * Builds one MeshData from a glTF mesh by appending its triangle primitives, one after another, to
 * shared vertex and index lists. ReadGltfMesh sets up the bind poses and the blend shapes first,
 * because the reader checks joints against the former and morph targets against the latter. A
 * PrimitiveReader then adds each primitive: positions, triangles, and after them the attributes
 * that rely on both. Tangents are derived at the very end, over the whole mesh, and only when no
 * primitive supplied them. Malformed input ends the read with an Error.
 */
#include "engine/gltf/gltf_mesh.h"

#include <numeric>

#include "engine/gltf/element_reader.h"
#include "engine/gltf/gltf_materials.h"

namespace engine {
namespace {

using Attributes = std::map<std::string, int>;

constexpr Color32 kWhite{255, 255, 255, 255};
// Limits shapes times vertices to 16,777,216, so a mesh with 64 shapes may have up to 262,144
// vertices.
constexpr std::size_t kMaxBlendShapeValues = 1 << 24;

Vector2 FromTheBottom(const Vector2& uv) {
    return {uv.x, 1 - uv.y};
}

Vector3 Mirrored(const Vector3& vector) {
    return LeftHanded(vector);
}

/// A KHR_texture_transform: v' = offset + rotation(angle) * scale * v, in the file's texture space,
/// where v runs down from the top.
struct UvTransform {
    int set = 0;  ///< The TEXCOORD_n that it applies to.
    Vector2 offset{0};
    float rotation = 0;  ///< Radians.
    Vector2 scale{1};

    Vector2 operator()(const Vector2& uv) const {
        const Vector2 scaled = uv * scale;
        const float c = std::cos(rotation), s = std::sin(rotation);
        // With no offset and a scale of 1, a quarter turn takes (1, 0) to (0, -1).
        return offset + Vector2(c * scaled.x + s * scaled.y, -s * scaled.x + c * scaled.y);
    }
};

float NumberOr(const Json& json, float fallback) {
    // Anything that is not a number gives the fallback; only a number out of range is an error.
    if (!json.is_number()) return fallback;
    const double number = json.get<double>();
    // The bound keeps the cast below finite: a float reaches about 3.4e38, so even two such
    // numbers multiplied still fit.
    if (!std::isfinite(number) || std::abs(number) > 1e18) throw Error("a number is out of range");
    return static_cast<float>(number);
}

Vector2 PairOr(const Json& list, Vector2 pair) {
    if (!list.is_array()) return pair;
    if (list.size() != 2) throw Error("a texture transform has a pair of {} numbers", list.size());
    // Each half falls back by itself: [2, null] with a fallback of (1, 1) gives (2, 1).
    return {NumberOr(list[0], pair.x), NumberOr(list[1], pair.y)};
}

/// The transform of the texture that the material draws its colour with, if it has one.
std::optional<UvTransform> UvTransformOf(const GltfFile& file, int material) {
    if (material == -1) return {};
    const tinygltf::TextureInfo& texture =
        Indexed(file->materials, material, "material").pbrMetallicRoughness.baseColorTexture;
    if (texture.extensions_json_string.empty()) return {};
    const Json given = Member(ParseJson(texture.extensions_json_string), "KHR_texture_transform");
    if (!given.is_object()) return {};
    const Json set = Member(given, "texCoord");
    // The extension may name its own coordinate set, which overrides the texture's. A negative or
    // fractional one is passed over.
    return UvTransform{.set = set.is_number_unsigned() ? set.get<int>() : texture.texCoord,
                       .offset = PairOr(Member(given, "offset"), Vector2(0)),
                       .rotation = NumberOr(Member(given, "rotation"), 0),
                       .scale = PairOr(Member(given, "scale"), Vector2(1))};
}

/// Appends one primitive to a mesh. A list that only some primitives have is padded for the rest.
class PrimitiveReader {
public:
    // Fixes where this primitive's vertices begin, so it must be constructed after the previous
    // primitive has been read and before this one adds anything.
    PrimitiveReader(const GltfFile& file, const tinygltf::Primitive& primitive, MeshData& data)
        : file_(file), primitive_(primitive), data_(data), first_(data.positions.size()) {
        const auto positions = primitive.attributes.find("POSITION");
        if (positions == primitive.attributes.end()) throw Error("a primitive has no positions");
        count_ = Indexed(file->accessors, positions->second, "accessor").count;
    }

    // The order matters. Positions bring the mesh to its new length, which DeriveNormals and the
    // size check of ReadBlendShapes count on, and DeriveNormals also needs the submesh that
    // ReadTriangles pushes.
    void Read() {
        const Attributes& own = primitive_.attributes;
        Append<Vector3>(own, "POSITION", data_.positions, Mirrored);
        ReadTriangles();
        Append<Vector3>(own, "NORMAL", data_.normals, Mirrored);
        if (!own.contains("NORMAL")) DeriveNormals();
        // Mirroring reverses the cross product of normal and tangent, so w, which holds the sign
        // of the bitangent, is negated to keep the bitangent the mirror image of the file's.
        Append<Vector4>(own, "TANGENT", data_.tangents, [](const Vector4& tangent) {
            return Vector4(Mirrored(tangent), -tangent.w);
        });
        const std::optional<UvTransform> transform = UvTransformOf(file_, primitive_.material);
        const auto uvsOfSet = [&](int set) {
            // Copies `set`, a parameter that is gone once uvsOfSet returns; the transform is a
            // local of Read and outlives every use.
            return [&, set](const Vector2& uv) {
                // The transform must come before the flip, as it is given in the file's space. An
                // offset of 0.25 takes v = 0.5 to 0.75, which flips to 0.25; flipping first would
                // give 0.75.
                return FromTheBottom(transform && transform->set == set ? (*transform)(uv) : uv);
            };
        };
        Append<Vector2>(own, "TEXCOORD_0", data_.uvs, uvsOfSet(0));
        Append<Vector2>(own, "TEXCOORD_1", data_.uvs2, uvsOfSet(1));
        // A texture on coordinates that the primitive lacks reads the first set instead.
        if (ReadsSet(1) && !own.contains("TEXCOORD_1")) {
            // Writes over the same range that the append above could at most have padded. It takes
            // the transform of set 1, since that is the set the material's texture names.
            Append<Vector2>(own, "TEXCOORD_0", data_.uvs2, uvsOfSet(1));
        }
        ReadColors();
        if (!data_.bindPoses.empty()) ReadWeights();
        ReadBlendShapes();
    }

    /// The coordinates of its material's normal map, which needs tangents along them; if any.
    std::optional<int> BumpSet() const {
        for (const GltfTexture& texture : Textures()) {
            // An index of -1 marks a slot with no texture, which must not ask for tangents.
            if (texture.index != -1 && texture.property == "_BumpMap") return texture.set;
        }
        return std::nullopt;
    }

private:
    std::vector<GltfTexture> Textures() const {
        if (primitive_.material == -1) return {};
        return TexturesOf(Indexed(file_->materials, primitive_.material, "material"));
    }

    bool ReadsSet(int set) const {
        return std::ranges::any_of(Textures(), [set](const GltfTexture& texture) {
            return texture.index != -1 && texture.set == set;
        });
    }

    /// `target` names the morph target whose attributes they are, if they are one's.
    template <class Stored>
    std::vector<Stored> Values(const Attributes& attributes, const std::string& name,
                               std::optional<std::size_t> target = {}) const {
        // An absent attribute gives an empty list, which callers take to mean "not given".
        const auto found = attributes.find(name);
        if (found == attributes.end()) return {};
        std::vector<Stored> values = file_.Read<Stored>(found->second);
        // Append and ReadWeights index these values by vertex, so a list of any other length has
        // to stop here.
        if (values.size() != count_) {
            throw Error("accessor {} ({}{}) has {} elements, where the primitive has {} positions",
                        found->second, target ? fmt::format("morph target {}'s ", *target) : "",
                        name, values.size(), count_);
        }
        return values;
    }

    template <class Stored, class Value, class Convert>
    void Append(const Attributes& attributes, const std::string& name, std::vector<Value>& list,
                Convert convert, const Value& padding = {},
                std::optional<std::size_t> target = {}) const {
        const std::vector<Stored> values = Values<Stored>(attributes, name, target);
        // A list stays empty until some primitive has values for it, so an attribute that none has
        // takes no space.
        if (values.empty() && list.empty()) return;
        // Fills the gaps on both sides. If 4 earlier vertices had no values and these 3 do, the
        // list grows from 0 to 7, the first 4 are padding and the last 3 are overwritten below. If
        // these have none, they stay padding.
        list.resize(first_ + count_, padding);
        std::transform(values.data(), values.data() + values.size(), list.data() + first_, convert);
    }

    void ReadTriangles() {
        // A primitive without indices uses its vertices in order, so the corners start as 0, 1, 2
        // and so on.
        std::vector<float> corners(count_);
        std::iota(corners.begin(), corners.end(), 0);
        if (primitive_.indices != -1) {
            const int type =
                Indexed(file_->accessors, primitive_.indices, "accessor").componentType;
            if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                throw Error("accessor {}: indices must be unsigned integers", primitive_.indices);
            }
            corners = file_.Read<float>(primitive_.indices);
        }

        const int mode = primitive_.mode;
        const bool separate = mode == TINYGLTF_MODE_TRIANGLES;
        const bool strip = mode == TINYGLTF_MODE_TRIANGLE_STRIP;
        const bool fan = mode == TINYGLTF_MODE_TRIANGLE_FAN;
        // Only a plain list needs a multiple of three. In a strip or a fan, each corner after the
        // second completes a triangle.
        if (separate && corners.size() % 3) throw Error("a primitive ends inside a triangle");

        // Looks at every corner, also those of a strip too short to form a triangle, which the
        // loop below never reaches.
        for (const float corner : corners) {
            if (corner >= double(count_)) {
                throw Error("accessor {} (indices): there is no vertex {}: the primitive has {}",
                            primitive_.indices, corner, count_);
            }
        }
        const std::uint32_t start = data_.indices.size();
        // `last` is the final corner of each triangle: 2, 5, 8 in a list, and 2, 3, 4 in a strip
        // or fan. Fewer than three corners give no triangle.
        for (std::size_t last = 2; last < corners.size(); last += separate ? 3 : 1) {
            // Mirroring turns each triangle over, as a strip does every other one.
            const bool keeps = strip && last % 2;
            // Normally the last two corners trade places, so a list's 0, 1, 2 becomes 0, 2, 1. A
            // strip's second triangle has last = 3 and comes out as 1, 2, 3. A fan starts each
            // triangle at corner 0: 0, 2, 1, then 0, 3, 2.
            for (std::size_t corner : {fan ? 0 : last - 2, last - keeps, last - !keeps}) {
                // Corners count from the primitive's own first vertex, and the mesh's indices from
                // the mesh's: after 24 earlier vertices, corner 2 becomes 26.
                data_.indices.push_back(first_ + CheckedIndex(corners[corner], count_, "vertex"));
            }
        }
        // Pushed even when there are no triangles, so that submeshes match the triangle primitives
        // one to one.
        data_.subMeshes.push_back({start, std::uint32_t(data_.indices.size() - start)});
    }

    // Works on a separate mesh that holds just this primitive, with its indices counted from 0
    // again, so the normals of earlier primitives are left as the file gave them.
    void DeriveNormals() {
        MeshData own;
        own.positions.assign(data_.positions.begin() + first_, data_.positions.end());
        for (auto at = data_.subMeshes.back().firstIndex; at < data_.indices.size(); ++at) {
            own.indices.push_back(data_.indices[at] - first_);
        }
        own.RecalculateNormals();
        // Cuts off the padding that Append may have just added for this primitive, so that the
        // derived normals land right after the earlier ones. With 4 vertices before and 3 here,
        // the list goes from 7 back to 4 before the insert.
        data_.normals.resize(first_);
        data_.normals.insert(data_.normals.end(), own.normals.begin(), own.normals.end());
    }

    void ReadColors() {
        const Attributes& own = primitive_.attributes;
        // glTF stores vertex colours as linear values, so they are converted to sRGB before being
        // reduced to bytes.
        const auto stored = [](const Vector4& c) {
            return Color32::From(Color::FromVector(ToSrgb(c)));
        };
        const auto opaque = [&](const Vector3& color) { return stored({color, 1}); };
        if (own.contains("COLOR_0") && file_.WidthOf(own.at("COLOR_0")) == 3) {
            Append<Vector3>(own, "COLOR_0", data_.colors, opaque, kWhite);
        } else {
            // Primitives with no colours come here too, and are padded once another has some. glTF
            // multiplies the base colour by the vertex colour, so white leaves it unchanged.
            Append<Vector4>(own, "COLOR_0", data_.colors, stored, kWhite);
        }
    }

    void ReadWeights() {
        const auto joints = Values<Vector4>(primitive_.attributes, "JOINTS_0");
        const auto weights = Values<Vector4>(primitive_.attributes, "WEIGHTS_0");
        if (joints.empty() || weights.empty()) throw Error("a skinned primitive has no weights");
        const std::size_t bones = data_.bindPoses.size();
        for (std::size_t vertex = 0; vertex < count_; ++vertex) {
            // The bind poses do not change between primitives, so each primitive adds its weights
            // and this list keeps pace with the positions.
            BoneWeight& weight = data_.boneWeights.emplace_back();
            // A weight below 0 counts as none, as the packer mends it.
            const Vector4 given = glm::max(weights[vertex], 0.0f);
            const float total = given.x + given.y + given.z + given.w;
            // Written as a negation so that a total that is not a number fails as well.
            if (!(total > 0)) {
                throw Error("vertex {} has no weight: a skinned vertex's weights sum to 1", vertex);
            }
            // Weights of 0.6, 0.2, -0.1 and 0 are first cut to 0.6, 0.2, 0 and 0, then divided by
            // 0.8 to give 0.75, 0.25, 0 and 0.
            weight.weights = given / total;
            for (int slot = 0; slot < 4; ++slot) {
                // glTF asks every joint to be one of the skin's, even one of no weight.
                if (!(joints[vertex][slot] < double(bones))) {
                    throw Error("vertex {} names joint {}, and its skin has {}", vertex,
                                joints[vertex][slot], bones);
                }
                // An unused slot keeps its default bone, whichever valid joint the file names
                // there.
                if (given[slot] == 0) continue;
                weight.bones[slot] = CheckedIndex(joints[vertex][slot], bones, "joint");
            }
        }
    }

    void ReadBlendShapes() {
        // The shapes were made from the first primitive's targets, and the loop below indexes them
        // by this primitive's, so the two counts must agree.
        if (primitive_.targets.size() != data_.blendShapes.size()) {
            throw Error("its primitives differ in their morph targets");
        }
        // Tested before the shapes grow. The positions already include this primitive, so the
        // limit applies to the whole mesh so far.
        if (data_.blendShapes.size() * data_.positions.size() > kMaxBlendShapeValues) {
            throw Error("its morph targets are too large");
        }
        for (std::size_t index = 0; index < primitive_.targets.size(); ++index) {
            BlendShape& shape = data_.blendShapes[index];
            // Gives every shape positions for the full mesh, even if its target has none, where
            // Append would leave the list empty.
            shape.positions.resize(first_ + count_);
            // Targets hold offsets rather than points, and mirroring suits both alike.
            Append<Vector3>(primitive_.targets[index], "POSITION", shape.positions, Mirrored, {},
                            index);
            Append<Vector3>(primitive_.targets[index], "NORMAL", shape.normals, Mirrored, {},
                            index);
        }
    }

    const GltfFile& file_;
    const tinygltf::Primitive& primitive_;
    MeshData& data_;
    std::size_t first_;
    std::size_t count_;
};

std::vector<Matrix4> BindPoses(const GltfFile& file, const tinygltf::Skin& skin) {
    // Still one matrix per joint, because ReadWeights takes the length of this list as the number
    // of bones.
    if (skin.inverseBindMatrices == -1) return std::vector<Matrix4>(skin.joints.size());
    std::vector<Matrix4> poses = file.Read<Matrix4>(skin.inverseBindMatrices);
    if (poses.size() < skin.joints.size()) throw Error("its skin has too few bind matrices");
    // Surplus matrices are dropped for the same reason: 8 matrices for 5 joints would let a vertex
    // name joint 7.
    poses.resize(skin.joints.size());
    for (Matrix4& pose : poses) pose = LeftHanded(pose);
    return poses;
}

}  // namespace

MeshData ReadGltfMesh(const GltfFile& file, const tinygltf::Mesh& mesh,
                      const tinygltf::Skin* skin) {
    MeshData data;
    if (skin) data.bindPoses = BindPoses(file, *skin);
    for (std::string& name : BlendShapeNames(mesh)) data.blendShapes.push_back({std::move(name)});
    std::optional<int> bumpSet;
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        // Tested ahead of IsTriangles, which would skip an unknown mode as quietly as it does
        // points and lines.
        if (primitive.mode < TINYGLTF_MODE_POINTS || primitive.mode > TINYGLTF_MODE_TRIANGLE_FAN) {
            throw Error("a primitive has mode {}, which is none of glTF's", primitive.mode);
        }
        if (!IsTriangles(primitive)) continue;
        PrimitiveReader reader(file, primitive, data);
        reader.Read();
        // Tangents are derived once for the whole mesh, so the first normal map found decides
        // which coordinates they follow.
        if (!bumpSet) bumpSet = reader.BumpSet();
    }
    // A normal map with no tangents given gets them along its own coordinates.
    if (bumpSet && data.tangents.empty()) {
        // RecalculateTangents is to follow the second set here, so the sets trade places around
        // the call. If no primitive filled the second set, the first one stays in use.
        const bool second = *bumpSet == 1 && !data.uvs2.empty();
        if (second) std::swap(data.uvs, data.uvs2);
        data.RecalculateTangents();
        if (second) std::swap(data.uvs, data.uvs2);
    }
    return data;
}

bool IsTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode == TINYGLTF_MODE_TRIANGLES ||
           primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
           primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN;
}

std::vector<std::string> BlendShapeNames(const tinygltf::Mesh& mesh) {
    const Json given = Member(ExtrasOf(mesh), "targetNames");
    std::vector<std::string> names;
    for (std::size_t index = 0; index < Indexed(mesh.primitives, 0, "primitive").targets.size();
         ++index) {
        // Targets past the end of the list are named by number: two targets and the names
        // ["smile"] give "smile" and "1".
        const bool named = given.is_array() && index < given.size();
        names.push_back(named ? TextOf(given[index]) : std::to_string(index));
    }
    return names;
}

}  // namespace engine

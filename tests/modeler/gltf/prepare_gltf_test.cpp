/*
 * Feeds small models to PrepareGltf and checks the GLB it returns, the warnings it gives and the
 * errors it throws. A model lives in `files` under its path, and `read` is how PrepareGltf gets at
 * it and its side files. Prepare writes the result into the resource folder as it.glb, where a
 * test either loads it through the engine or takes it apart again with GlbParts. Many tests start
 * from kDocument or DracoParts, change a few places in the JSON and keep the binary's offsets in
 * step.
 */
#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>

#include "base/digest.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "modeler/gltf/accessors.h"
#include "modeler/gltf/glb_parts.h"
#include "modeler/modeler_test.h"
#include "support/gltf/damaged_models.h"
#include "support/near.h"

namespace engine {
namespace {

using modeler::GlbParts;
using modeler::PreparedGltf;
using modeler::PrepareGltf;
using test::Near;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One triangle, as a .gltf beside its .bin and a picture.
constexpr float kCorners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
// The v of glTF runs down the picture: the corners at y = 0 have v = 1, the one at y = 1 has v =
// 0.
constexpr float kUvs[] = {0, 1, 1, 1, 0, 0};
// The fourth index is padding. Three take the 36 bytes of corners to 42, and the floats that
// follow have to begin at a multiple of 4, here 44.
constexpr std::uint16_t kIndices[] = {0, 1, 2, 0};
// Describes box.bin as the fixture lays it out: corners in bytes 0 to 35, indices from 36,
// coordinates from 44 to the end at 68. A test that appends data continues from 68 and raises
// byteLength. The picture's URI is percent-encoded, so the file to be found is "box skin.png".
constexpr std::string_view kDocument = R"({
    "asset": {"version": "2.0"},
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Box", "mesh": 0}],
    "meshes": [{"name": "Box", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 2},
                                                "indices": 1, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
    "textures": [{"source": 0}],
    "images": [{"uri": "box%20skin.png"}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                  {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                    {"buffer": 0, "byteOffset": 44, "byteLength": 24}],
    "buffers": [{"uri": "box.bin", "byteLength": 68}]})";

// Copies the value's own memory, arrays whole. That suits plain numbers and arrays of them; a
// container or a pointer would give its own fields or address, not its contents.
std::string BytesOf(const auto& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// A triangle compressed as a viewer of Draco files expects it: a buffer view of encoded data and
/// accessors that have none. Their bounds are those of the quantised values, as an exporter writes
/// them, which differ from the decoded ones.
GlbParts DracoParts() {
    draco::TriangleSoupMeshBuilder builder;
    builder.Start(1);
    const int positions =
        builder.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    builder.SetAttributeValuesForFace(positions, draco::FaceIndex(0), &kCorners[0], &kCorners[3],
                                      &kCorners[6]);
    const std::unique_ptr<draco::Mesh> mesh = builder.Finalize();
    draco::EncoderBuffer encoded;
    draco::Encoder encoder;
    // 14 bits give steps 0 to 2^14 - 1 = 16383, the max that the accessor below claims for a
    // position that decodes to 1.
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 14);
    EXPECT_TRUE(encoder.EncodeMeshToBuffer(*mesh, &encoded).ok());

    // Neither accessor names a buffer view: the extension names view 0 instead and maps POSITION
    // to Draco's attribute 0. Both extension lists carry the name, since a reader without it finds
    // no mesh data here.
    GlbParts parts{.document = ParseJson(R"({
        "asset": {"version": "2.0"},
        "extensionsUsed": ["KHR_draco_mesh_compression"],
        "extensionsRequired": ["KHR_draco_mesh_compression"],
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "extensions":
            {"KHR_draco_mesh_compression": {"bufferView": 0, "attributes": {"POSITION": 0}}}}]}],
        "accessors": [{"componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [0, 0, 0], "max": [16383, 16383, 0]},
                      {"componentType": 5123, "count": 3, "type": "SCALAR"}]})")};
    parts.AddView({encoded.data(), encoded.size()});
    return parts;
}

std::string DracoGlb() {
    return DracoParts().Bytes();
}

class PrepareGltfTest : public test::ModelerTest {
protected:
    // The order of the three arrays is the one that kDocument's buffer views count on.
    PrepareGltfTest() {
        files["art/box.bin"] = BytesOf(kCorners) + BytesOf(kIndices) + BytesOf(kUvs);
        files["art/box skin.png"] = Image(2, 2, Color32{200, 40, 40, 255}).EncodePng();
    }

    /// Prepares `file` into the resource "it.glb", and gives the warnings.
    std::vector<std::string> Prepare(const std::string& file, const Json& document = {}) {
        // Without a document the entry in `files` is taken as a test has put it there.
        if (!document.is_null()) files[file] = DumpJson(document);
        PreparedGltf prepared = PrepareGltf(file, read);
        // Overwritten by each call, so a result has to be examined before the next Prepare.
        WriteFileAtomically(options.platform.folders.resources / "it.glb", prepared.glb);
        return prepared.warnings;
    }
};

TEST_F(PrepareGltfTest, AModelInItsTextFormTakesInItsSideFiles) {
    EXPECT_THAT(Prepare("art/box.gltf", ParseJson(kDocument)), IsEmpty());
    const Ref<Node> box = BuiltInResources().Load<Node>("it.glb")->Instantiate();
    const auto renderer = box->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // Corner 1 is at x = 1 in the file. Loading mirrors x for the engine, so -1 is right.
    EXPECT_THAT(renderer->mesh->Data().positions[1], Near({-1, 0, 0}));
    const Ref<Texture> skin = renderer->sharedMaterials[0]->GetTexture("_BaseMap");
    ASSERT_TRUE(skin);
    // The picture is 2 pixels wide: it came along inside the GLB, which has no side files.
    EXPECT_EQ(skin->Width(), 2);
}

TEST_F(PrepareGltfTest, ADracoMeshIsDecodedIntoPlainAccessors) {
    files["art/squeezed.glb"] = DracoGlb();
    EXPECT_THAT(Prepare("art/squeezed.glb"), IsEmpty());
    const auto mesh = BuiltInResources().Load<Mesh>("it.glb");
    ASSERT_EQ(mesh->Data().positions.size(), 3u);
    EXPECT_EQ(mesh->Data().indices.size(), 3u);
    std::vector<Vector3> corners = mesh->Data().positions;
    // Decoding may give the corners in another order, so they are sorted by a key that tells them
    // apart: -1 for (-1, 0), 0 for the origin and 2 for (0, 1).
    std::ranges::sort(corners, [](auto a, auto b) { return a.x + 2 * a.y < b.x + 2 * b.y; });
    EXPECT_THAT(corners[0], Near({-1, 0, 0}, 1e-3f));
    EXPECT_THAT(corners[2], Near({0, 1, 0}, 1e-3f));
}

TEST_F(PrepareGltfTest, DracoDataIsDecodedFromSideFilesTooAndLeavesNoStaleBoundsOrBytes) {
    GlbParts parts = DracoParts();
    files["art/squeezed.bin"] = parts.binary;
    parts.document["buffers"] = {{{"uri", "squeezed.bin"}, {"byteLength", parts.binary.size()}}};
    files["art/squeezed.gltf"] = DumpJson(parts.document);
    files["art/squeezed.glb"] = DracoGlb();

    for (const char* file : {"art/squeezed.gltf", "art/squeezed.glb"}) {
        SCOPED_TRACE(file);
        EXPECT_THAT(Prepare(file), IsEmpty());
        const GlbParts prepared =
            GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"));
        const Json& positions = prepared.document["accessors"][0];
        // Taken from the decoded values; the 16383 that came in must not survive.
        EXPECT_EQ(DumpJson(positions["min"]), "[0.0,0.0,0.0]");
        EXPECT_EQ(DumpJson(positions["max"]), "[1.0,1.0,0.0]");
        // Only the decoded positions and indices are left.
        EXPECT_EQ(prepared.document["bufferViews"].size(), 2u);
        // Three positions of 12 bytes and three indices of 4; the compressed bytes are gone.
        EXPECT_EQ(prepared.binary.size(), 36u + 12u);
        EXPECT_FALSE(prepared.document.contains("extensionsUsed"));
        EXPECT_EQ(BuiltInResources().Load<Mesh>("it.glb")->Data().positions.size(), 3u);
    }
}

TEST_F(PrepareGltfTest, DecodedDracoValuesKeepToWhatGltfAsksOfThem) {
    // Coarsely quantised, as an exporter squeezes them: the weights no longer sum to 1 and the
    // normals are not of length 1 as they decode.
    constexpr float kWeights[] = {0.5, 0.3, 0.2, 0, 0.61, 0.26, 0.13, 0, 0.9, 0.1, 0, 0};
    constexpr float kColours[] = {1, 0.2, 0.7, 0.3, 1, 1, 0.9, 0.45, 0.2};
    constexpr float kNormals[] = {0.6, 0, 0.8, 0, 0.28, 0.96, 0.48, 0.6, 0.64};
    draco::TriangleSoupMeshBuilder builder;
    builder.Start(1);
    // Draco numbers attributes in the order they are added. The four calls below give POSITION 0,
    // NORMAL 1, COLOR 2 and GENERIC 3, the ids that the extension has to name further down.
    const auto add = [&](draco::GeometryAttribute::Type type, int width, const float* values) {
        const int attribute = builder.AddAttribute(type, width, draco::DT_FLOAT32);
        builder.SetAttributeValuesForFace(attribute, draco::FaceIndex(0), values, values + width,
                                          values + 2 * width);
        return attribute;
    };
    add(draco::GeometryAttribute::POSITION, 3, kCorners);
    add(draco::GeometryAttribute::NORMAL, 3, kNormals);
    add(draco::GeometryAttribute::COLOR, 3, kColours);
    add(draco::GeometryAttribute::GENERIC, 4, kWeights);
    const std::unique_ptr<draco::Mesh> mesh = builder.Finalize();
    draco::EncoderBuffer encoded;
    draco::Encoder encoder;
    // 4 bits leave 16 levels and 3 bits only 8, so what is decoded lies well off what went in.
    encoder.SetAttributeQuantization(draco::GeometryAttribute::NORMAL, 4);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::COLOR, 3);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::GENERIC, 3);
    ASSERT_TRUE(encoder.EncodeMeshToBuffer(*mesh, &encoded).ok());

    GlbParts parts = DracoParts();
    // The borrowed view is dropped from the binary and the document alike, so that the new data
    // becomes view 0, which the extension already names.
    parts.binary.clear();
    parts.document.erase("bufferViews");
    parts.AddView({encoded.data(), encoded.size()});
    Json& primitive = parts.document["/meshes/0/primitives/0"_json_pointer];
    Json& accessors = parts.document["accessors"];
    // The last value is the Draco attribute id, or -1 for an attribute that stays uncompressed.
    for (const auto& [name, type, id] : {std::tuple("NORMAL", "VEC3", 1),
                                         {"COLOR_0", "VEC3", 2},
                                         {"WEIGHTS_0", "VEC4", 3},
                                         {"JOINTS_0", "VEC4", -1}}) {
        // Read before the push below, the size is the index that the new accessor is about to get.
        primitive["attributes"][name] = accessors.size();
        if (id >= 0)
            primitive["/extensions/KHR_draco_mesh_compression/attributes"_json_pointer][name] = id;
        accessors.push_back(
            {{"componentType", id >= 0 ? 5126 : 5121}, {"count", 3}, {"type", type}});
    }
    // The joints are not compressed: they lie in a view of their own.
    accessors.back()["bufferView"] = parts.AddView(std::string(12, '\0'));
    // The joint indices are zero bytes, three vertices of four, so a skin with a single joint
    // covers them.
    parts.document["nodes"][0]["skin"] = 0;
    parts.document["skins"] = {{{"joints", {0}}}};
    files["art/squeezed.glb"] = parts.Bytes();
    ASSERT_THAT(Prepare("art/squeezed.glb"), IsEmpty());

    const GlbParts prepared =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"));
    const Json& attributes = prepared.document["/meshes/0/primitives/0/attributes"_json_pointer];
    const auto values = [&](const char* name) {
        return modeler::ReadAccessor(prepared, attributes[name].get<std::size_t>()).numbers;
    };
    for (const float colour : values("COLOR_0")) {
        EXPECT_TRUE(colour >= 0 && colour <= 1) << colour;
    }
    const std::vector<double> weights = values("WEIGHTS_0"), normals = values("NORMAL");
    for (std::size_t vertex = 0; vertex < 3; ++vertex) {
        SCOPED_TRACE(vertex);
        double sum = 0, length = 0;
        for (int at = 0; at < 4; ++at) sum += weights[4 * vertex + at];
        // The sum of squares stands in for the length: it is 1 exactly when the length is.
        for (int at = 0; at < 3; ++at) length += std::pow(normals[3 * vertex + at], 2);
        EXPECT_NEAR(sum, 1, 1e-6);
        EXPECT_NEAR(length, 1, 1e-6);
    }
}

TEST_F(PrepareGltfTest, ValuesThatStrayFromWhatGltfAsksAreMendedAndTheRestKept) {
    // Normals of length 2 and colours past 1, as a careless exporter writes them; its positions
    // and coordinates are taken as they are.
    constexpr float kLongNormals[] = {0, 0, 2, 0, 2, 0, 2, 0, 0};
    constexpr float kBrightColours[] = {1.5, 0.5, 0, 1, 1, 1, 0, 0, 0};
    // Appended behind the 68 bytes: normals at 68 and colours at 68 + 36 = 104, which makes 140 in
    // all.
    files["art/box.bin"] += BytesOf(kLongNormals) + BytesOf(kBrightColours);
    Json document = ParseJson(kDocument);
    document["buffers"][0]["byteLength"] = 68 + 72;
    for (const auto& [name, offset] : {std::pair("NORMAL", 68), {"COLOR_0", 104}}) {
        document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", 36}});
        // The view has just been pushed, so it is the last one; the same goes for the accessor
        // below.
        document["accessors"].push_back({{"bufferView", document["bufferViews"].size() - 1},
                                         {"componentType", 5126},
                                         {"count", 3},
                                         {"type", "VEC3"}});
        document["meshes"][0]["primitives"][0]["attributes"][name] =
            document["accessors"].size() - 1;
    }
    EXPECT_THAT(Prepare("art/box.gltf", document), IsEmpty());

    const GlbParts prepared =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"));
    const auto values = [&](const char* name) {
        return modeler::ReadAccessor(
                   prepared, prepared.document["meshes"][0]["primitives"][0]["attributes"][name]
                                 .get<std::size_t>())
            .numbers;
    };
    // Halved to length 1; below, only the 1.5 is cut to 1 and the coordinates come out untouched.
    EXPECT_THAT(values("NORMAL"), ElementsAre(0, 0, 1, 0, 1, 0, 1, 0, 0));
    EXPECT_THAT(values("COLOR_0"), ElementsAre(1, 0.5, 0, 1, 1, 1, 0, 0, 0));
    EXPECT_THAT(values("TEXCOORD_0"), ElementsAre(0, 1, 1, 1, 0, 0));
}

TEST_F(PrepareGltfTest, WarnsOfWhatTheLibraryLeavesOut) {
    Json document = ParseJson(kDocument);
    // Declaring KHR_texture_transform gives no warning by itself, while the clearcoat extension
    // does.
    document["extensionsUsed"] = {"KHR_materials_clearcoat", "KHR_texture_transform"};
    // Mode 1 is lines. The second primitive has no mode, which in glTF means triangles, so one of
    // the two is left out. The mesh has no name and is called by its index.
    document["meshes"].push_back({{"primitives",
                                   {{{"attributes", {{"POSITION", 0}}}, {"mode", 1}},
                                    {{"attributes", {{"POSITION", 0}}}}}}});
    document["/meshes/0/primitives/0/attributes/JOINTS_1"_json_pointer] = 1;
    document["/meshes/0/primitives/0/attributes/WEIGHTS_1"_json_pointer] = 1;
    document["cameras"] = ParseJson(R"([{"type": "perspective", "perspective": {"yfov": 1,
                                         "znear": 0.1}}])");
    // ElementsAre also fixes the order: extensions, cameras, then the meshes in turn.
    EXPECT_THAT(Prepare("art/box.gltf", document),
                ElementsAre("the extension KHR_materials_clearcoat is not applied",
                            "its 1 camera(s) are not read: a scene places its own",
                            "mesh \"Box\": a vertex follows only its first four joints "
                            "(JOINTS_0), their weights scaled to sum to 1: JOINTS_1 and on are "
                            "left out",
                            "mesh 1: 1 of its primitives are points or lines, which are left out"));
}

TEST_F(PrepareGltfTest, WarnsOfATextureOnCoordinatesThatAMeshLacksAndDrawsItAsTheLibraryDoes) {
    Json document = ParseJson(kDocument);
    // Two findings on one texture: a scale that is not applied and a second set of coordinates
    // that the mesh does not have.
    document["materials"][0]["normalTexture"] = ParseJson(
        R"({"index": 0, "texCoord": 1, "extensions": {"KHR_texture_transform": {"scale": [2, 2]}}})");
    document["materials"][0]["occlusionTexture"] = ParseJson(R"({"index": 0, "texCoord": 2})");
    // Moves TEXCOORD_0 for the base colour, and with it the occlusion texture, which is sent back
    // to those coordinates and so gets a second warning.
    document["/materials/0/pbrMetallicRoughness/baseColorTexture/extensions"_json_pointer] =
        ParseJson(R"({"KHR_texture_transform": {"offset": [0.5, 0]}})");
    document["materials"].push_back(
        ParseJson(R"({"name": "Bare", "emissiveTexture": {"index": 0}})"));
    // Stick has no coordinates at all, so its material has nothing to fall back on: the texture
    // goes, where material 0 keeps its own on TEXCOORD_0.
    document["meshes"].push_back(ParseJson(
        R"({"name": "Stick", "primitives": [{"attributes": {"POSITION": 0}, "material": 1}]})"));
    EXPECT_THAT(
        Prepare("art/box.gltf", document),
        ElementsAre("material 0: the texture transform of its normal texture is not applied",
                    "material 0: its normal texture reads TEXCOORD_1, which mesh \"Box\" lacks: "
                    "it reads TEXCOORD_0 there",
                    "material 0: its occlusion texture reads TEXCOORD_2, and only TEXCOORD_0 and "
                    "TEXCOORD_1 are read: it reads TEXCOORD_0",
                    "material 0: its occlusion texture reads TEXCOORD_0, which the base colour "
                    "texture's transform moves: it is drawn moved too",
                    "material \"Bare\": its emissive texture reads TEXCOORD_0, which mesh "
                    "\"Stick\" lacks, with any other coordinates: it is left out"));
    const Json prepared =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb")).document;
    // The document says what the warnings say: the sets that cannot be read are rewritten to 0.
    EXPECT_EQ(prepared["/materials/0/normalTexture/texCoord"_json_pointer], 0);
    EXPECT_EQ(prepared["/materials/0/occlusionTexture/texCoord"_json_pointer], 0);
    EXPECT_FALSE(prepared["materials"][1].contains("emissiveTexture"));
}

TEST_F(PrepareGltfTest, ANormalMapWithNoTangentsGetsThemAlongItsCoordinates) {
    constexpr float kNormals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    // 36 bytes of normals from 68 on, described by view 3 and accessor 3, the next free ones.
    files["art/box.bin"] += BytesOf(kNormals);
    Json document = ParseJson(kDocument);
    document["buffers"][0]["byteLength"] = 68 + 36;
    document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 68}, {"byteLength", 36}});
    document["accessors"].push_back(
        {{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}});
    document["/meshes/0/primitives/0/attributes/NORMAL"_json_pointer] = 3;
    document["/materials/0/normalTexture"_json_pointer] = {{"index", 0}};
    EXPECT_THAT(Prepare("art/box.gltf", document), IsEmpty());

    const GlbParts prepared =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"));
    const Json& tangent =
        prepared.document["/meshes/0/primitives/0/attributes/TANGENT"_json_pointer];
    ASSERT_TRUE(tangent.is_number());
    // u grows along +x and v shrinks along +y, which is up the picture: the bitangent's way.
    const modeler::AccessorValues values =
        modeler::ReadAccessor(prepared, tangent.get<std::size_t>());
    // Four numbers a vertex: the tangent and a sign. The normal (0, 0, 1) crossed with (1, 0, 0)
    // gives (0, 1, 0), already up the picture, so the sign is 1.
    EXPECT_THAT(values.numbers, ElementsAre(1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1));
}

TEST_F(PrepareGltfTest, WhereMirroredHalvesOfAMapMeetTheVerticesAreDoubledForTheirTangents) {
    // Two triangles facing +z that share the edge from 0 to 1; the right one wears the left one's
    // half of the picture mirrored, as a symmetric model's map is laid out. Vertex 4 is vertex 2
    // again, which shares its tangent; a colour rides along with each vertex.
    constexpr float kPositions[] = {0, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 0};
    constexpr float kNormals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    // From the shared edge at u = 0.5 down to 0 on both sides. On the right u therefore falls
    // along +x, its tangent is (-1, 0, 0), and the normal crossed with that points down, (0, -1,
    // 0): only a sign of -1 turns it up the picture.
    constexpr float kCoordinates[] = {0.5, 1, 0.5, 0, 0, 1, 0, 1, 0, 1};
    // Three channels and a byte of padding, read with the byteStride of 4. Red runs from 0 to 40
    // and tells the vertices apart after they are doubled.
    constexpr std::uint8_t kColours[] = {0, 0, 0,  0, 10, 0, 0,  0, 20, 0,
                                         0, 0, 30, 0, 0,  0, 40, 0, 0,  0};
    // 18 bytes, placed last so that nothing after them needs padding: 60 + 60 + 40 + 20 + 18 =
    // 198.
    constexpr std::uint16_t kTriangles[] = {2, 0, 1, 0, 3, 1, 4, 0, 1};
    files["art/seam.bin"] = BytesOf(kPositions) + BytesOf(kNormals) + BytesOf(kCoordinates) +
                            BytesOf(kColours) + BytesOf(kTriangles);
    files["art/seam.gltf"] = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}], "textures": [{"source": 0}], "images": [{"uri": "box%20skin.png"}],
        "materials": [{"normalTexture": {"index": 0}}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2,
                                                   "COLOR_0": 3}, "indices": 4, "material": 0}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 5, "type": "VEC3",
                       "min": [-1, 0, 0], "max": [1, 1, 0]},
                      {"bufferView": 1, "componentType": 5126, "count": 5, "type": "VEC3"},
                      {"bufferView": 2, "componentType": 5126, "count": 5, "type": "VEC2"},
                      {"bufferView": 3, "componentType": 5121, "normalized": true, "count": 5,
                       "type": "VEC3", "byteOffset": 0},
                      {"bufferView": 4, "componentType": 5123, "count": 9, "type": "SCALAR"}],
        "bufferViews": [{"buffer": 0, "byteLength": 60}, {"buffer": 0, "byteOffset": 60, "byteLength": 60},
                        {"buffer": 0, "byteOffset": 120, "byteLength": 40},
                        {"buffer": 0, "byteOffset": 160, "byteLength": 20, "byteStride": 4},
                        {"buffer": 0, "byteOffset": 180, "byteLength": 18}],
        "buffers": [{"uri": "seam.bin", "byteLength": 198}]})";
    EXPECT_THAT(Prepare("art/seam.gltf"), IsEmpty());

    const GlbParts prepared =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"));
    const Json& attributes = prepared.document["/meshes/0/primitives/0/attributes"_json_pointer];
    // Numbers come as stored: the colours below are bytes from 0 to 40, not fractions of 255, and
    // their padding is not among them.
    const auto values = [&](const Json& accessor) {
        return modeler::ReadAccessor(prepared, accessor.get<std::size_t>()).numbers;
    };
    // u grows to the right on the left triangle and to the left on the right one; up the picture
    // is +y on both, so the bitangent's sign differs.
    EXPECT_THAT(values(attributes["TANGENT"]),
                ElementsAre(1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, -1, 0, 0, -1, 1, 0, 0, 1,  //
                            -1, 0, 0, -1, -1, 0, 0, -1));
    // The left triangle comes first and keeps vertices 0 and 1. The right one gets the copies 5
    // and 6, put behind the five that were there, so the old indices stay valid. The last triangle
    // agrees with the first and takes 0 and 1 again.
    EXPECT_THAT(values(prepared.document["/meshes/0/primitives/0/indices"_json_pointer]),
                ElementsAre(2, 0, 1, 5, 3, 6, 4, 0, 1));
    // The copies carry the colours of 0 and 1: red 0 and 10.
    EXPECT_THAT(values(attributes["COLOR_0"]),
                ElementsAre(0, 0, 0, 10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0, 0, 0, 0, 10, 0, 0));
    EXPECT_EQ(prepared.document["accessors"][attributes["POSITION"].get<std::size_t>()]["max"],
              Json::array({1, 1, 0}));
    EXPECT_EQ(BuiltInResources().Load<Mesh>("it.glb")->Data().positions.size(), 7u);
}

TEST_F(PrepareGltfTest, TakesWhatIsOddButValid) {
    // Mode 0 is points; a scale of zero flattens the node yet is legal; the matrix, stored by
    // columns, is affine with its last row at 0, 0, 0, 1 and moves by (1, 2, 3); and the max is
    // off by no more than rounding.
    for (const auto& [place, value] : {std::pair("/meshes/0/primitives/0/mode", "0"),
                                       {"/nodes/0/scale", "[0, 0, 0]"},
                                       {"/nodes/0/matrix",
                                        "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                        "0, 1, 2, 3, 1]"},
                                       {"/accessors/0/max", "[1.0000001, 1, 0]"}}) {
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        // Warnings are no concern here: points, for one, are left out with a warning.
        EXPECT_NO_THROW(Prepare("art/box.gltf", document));
        // Bounds are written exactly, as glTF asks, and POSITION always has them.
        const Json prepared =
            GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb")).document;
        EXPECT_EQ(prepared["/accessors/0/max"_json_pointer], Json::array({1, 1, 0}));
    }
}

TEST_F(PrepareGltfTest, EveryModelIsWrittenAnewAsOneJsonChunkAndOneAlignedBinaryChunk) {
    // What a validator refuses and the library reads: a byte-order mark before the JSON, chunks
    // of lengths that are no multiple of 4 and a second binary chunk.
    const test::GltfModel model = test::SmallModel();
    const auto word = [](std::uint32_t value) { return BytesOf(value); };
    std::string json = "\xEF\xBB\xBF" + DumpJson(model.document);
    // Pads with spaces to the next length that leaves 1 when divided by 4, or keeps one that does:
    // 5 stays 5, while 6 to 9 become 9. JSON allows the spaces.
    json.resize((json.size() + 2) / 4 * 4 + 1, ' ');
    std::string chunks = word(json.size()) + "JSON" + json;
    // The length of 4 is given because the name's zero byte would end the string otherwise.
    chunks += word(model.binary.size()) + std::string("BIN\0", 4) + model.binary;
    chunks += word(3) + std::string("BIN\0", 4) + "odd";
    // The total length counts the 12 bytes of the header itself.
    files["art/odd.glb"] = "glTF" + word(2) + word(12 + chunks.size()) + chunks;
    ASSERT_EQ(json.size() % 4, 1u);

    for (const std::string& file : {"art/odd.glb", "art/plain.glb"}) {
        SCOPED_TRACE(file);
        files["art/plain.glb"] = model.Bytes();
        EXPECT_THAT(Prepare(file), IsEmpty());
        const std::string packed = ReadFile(options.platform.folders.resources / "it.glb");
        std::vector<std::pair<std::string, std::size_t>> found;
        // Past the 12 bytes of the header each chunk has a length and a type of 4 bytes each, then
        // its data. A length that is a multiple of 4 keeps the next chunk aligned.
        for (std::size_t at = 12; at + 8 <= packed.size();) {
            std::uint32_t length = 0;
            std::memcpy(&length, packed.data() + at, 4);
            found.emplace_back(packed.substr(at + 4, 4), length % 4);
            at += 8 + length;
        }
        EXPECT_THAT(found, ElementsAre(std::pair(std::string("JSON"), 0u),
                                       std::pair(std::string("BIN\0", 4), 0u)));
        // 12 bytes of file header and 8 of chunk header: byte 20 starts the JSON, where the
        // byte-order mark was.
        EXPECT_EQ(packed[20], '{');
        const std::string loaded = Path(file).filename().string();
        WriteFileAtomically(options.platform.folders.resources / loaded, packed);
        EXPECT_NO_THROW(BuiltInResources().Load<Node>(loaded));
    }
}

TEST_F(PrepareGltfTest, WhatItMendsItNames) {
    const auto prepared = [&](const test::GltfModel& model) {
        files["art/it.glb"] = model.Bytes();
        return Prepare("art/it.glb");
    };
    test::GltfModel model = test::SmallModel();
    // Close to a turn, so it is scaled back with a warning; [0, 0, 0, 0] has no direction and is
    // refused in a later test.
    model.document["nodes"][1]["rotation"] = {0, 0, 0, 1.0005};
    EXPECT_THAT(prepared(model),
                ElementsAre("node \"Arm\": its rotation [0,0,0,1.0005] has length 1.0005, where a "
                            "rotation has length 1: it is normalised"));
    const Json packed =
        GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb")).document;
    EXPECT_EQ(packed["nodes"][1]["rotation"], Json::array({0.0, 0.0, 0.0, 1.0}));

    // A weight of -1 beside one of 1.
    model = test::SmallModel();
    // Follows accessor 4, WEIGHTS_0, through its view to where its bytes begin.
    const std::size_t weights =
        model.document["bufferViews"][model.document["accessors"][4]["bufferView"].get<int>()]
                      ["byteOffset"];
    constexpr float kBelowNone = -1;
    // Four bytes in is the second weight of the first vertex. Four bytes replace four, so no
    // offset moves.
    model.binary.replace(weights + 4, 4, BytesOf(kBelowNone));
    EXPECT_THAT(prepared(model),
                ElementsAre("mesh \"Body\": accessor 4 (WEIGHTS_0) has weights below 0, which "
                            "glTF forbids: they are taken as 0"));

    // A fresh model, so that the warning of the earlier change cannot appear again.
    model = test::SmallModel();
    // The bytes are PNG still; they decide, not the label.
    model.document["images"][0]["mimeType"] = "image/jpeg";
    EXPECT_THAT(prepared(model), ElementsAre("image \"Skin\": it says it is image/jpeg, but it "
                                             "is image/png: it is marked so"));
    EXPECT_EQ(GlbParts::Read(ReadFile(options.platform.folders.resources / "it.glb"))
                  .document["images"][0]["mimeType"],
              "image/png");

    // A picture in a data URI that names another kind.
    Json document = ParseJson(kDocument);
    document["images"][0]["uri"] =
        "data:image/jpeg;base64," + EncodeBase64(files["art/box skin.png"]);
    EXPECT_THAT(Prepare("art/box.gltf", document),
                ElementsAre("image 0: it says it is image/jpeg, but it is image/png: it is "
                            "marked so"));
}

TEST_F(PrepareGltfTest, DracoCountsThatLieAreNamedAndAttributesThatShareDataRefused) {
    GlbParts lying = DracoParts();
    // Three were encoded. Counts that disagree are corrected with a warning instead of being
    // refused.
    lying.document["accessors"][0]["count"] = 5;
    lying.document["accessors"][1]["count"] = 6;
    files["art/squeezed.glb"] = lying.Bytes();
    EXPECT_THAT(Prepare("art/squeezed.glb"),
                ElementsAre("mesh 0: accessor 0 (POSITION) says it has 5 elements, where its "
                            "Draco data decodes to 3: it is given 3",
                            "mesh 0: accessor 1 (indices) says it has 6 elements, where its Draco "
                            "data decodes to 3: it is given 3"));

    GlbParts shared = DracoParts();
    // Becomes accessor 2, behind positions and indices. NORMAL then points at it and at Draco's
    // attribute 0, which POSITION has.
    shared.document["accessors"].push_back(shared.document["accessors"][0]);
    Json& primitive = shared.document["meshes"][0]["primitives"][0];
    primitive["attributes"]["NORMAL"] = 2;
    primitive["extensions"]["KHR_draco_mesh_compression"]["attributes"]["NORMAL"] = 0;
    files["art/squeezed.glb"] = shared.Bytes();
    // Called directly: with an error there is no result to write.
    EXPECT_THAT([&] { PrepareGltf("art/squeezed.glb", read); },
                ThrowsMessage<Error>(HasSubstr("art/squeezed.glb: mesh 0: its POSITION and NORMAL "
                                               "are both Draco attribute 0")));
}

TEST_F(PrepareGltfTest, RefusesWhatItCannotMakeReadableAndSaysWhy) {
    // Each row puts `value` at `place` in a fresh kDocument and expects `problem` within the
    // message. The numbers follow from box.bin: a count of 4 needs 48 bytes of a view of 36, and
    // 4000 bytes are asked of a file of 68. A rotation of zeros has no length to scale by, and the
    // matrix of zeros ends in 0 where an affine one ends in 1.
    const struct {
        const char* place;
        const char* value;
        const char* problem;
    } cases[] = {
        {"/extensionsRequired", R"(["EXT_meshopt_compression"])",
         "art/box.gltf: it needs the extension EXT_meshopt_compression, which is not "
         "supported"},
        {"/buffers/0/uri", R"("../secrets.bin")",
         "\"../secrets.bin\" is not a file beside it: a URI may only name one below its folder"},
        {"/buffers/0/uri", R"("/etc/passwd")", "is not a file beside it"},
        {"/buffers/0/uri", R"("file:///etc/passwd")", "is not a file beside it"},
        {"/buffers/0/uri", R"("gone.bin")", "there is no file art/gone.bin"},
        {"/buffers/0/byteLength", "4000", "buffer 0 is shorter than its byteLength"},
        {"/images/0/uri", R"("data:image/png;base64,AAAA")", "image 0, \"data:image/png;base64"},
        {"/images/0/uri", R"("box.bin")", "is neither PNG nor JPEG"},
        // What the library would refuse at load, refused before it reaches a pack.
        {"/accessors/0/count", "4", "accessor 0: it runs past the end of its buffer view"},
        {"/accessors/0/max", "[1, 1, 5]", "accessor 0: its max says 5 where its values give 0"},
        {"/accessors/1/min", "[1]", "accessor 1: its min says 1 where its values give 0"},
        {"/meshes/0/primitives/0/mode", "9", "a primitive has mode 9, which is none of glTF's"},
        {"/nodes/0/rotation", "[0, 0, 0, 0]", "node \"Box\": its rotation [0,0,0,0] is no turn"},
        {"/nodes/0/matrix", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
         "node \"Box\": its matrix is not affine"},
        {"/animations", R"([{"samplers": [{"input": 1, "output": 0}],
            "channels": [{"sampler": 0, "target": {"node": 0, "path": "scale_xyz"}}]}])",
         "animation 0: a channel animates \"scale_xyz\", which is none of glTF's"},
    };
    // Turns the outcome into text. A model that is accepted gives "no error", which holds none of
    // the expected messages, so the failure shows what happened.
    const auto refusalOf = [&](const char* file) -> std::string {
        try {
            PrepareGltf(file, read);
            return "no error";
        } catch (const Error& error) {
            return error.what();
        }
    };
    for (const auto& [place, value, problem] : cases) {
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        files["art/box.gltf"] = DumpJson(document);
        EXPECT_THAT(refusalOf("art/box.gltf"), HasSubstr(problem));
    }

    // A required extension is named before the side files that it changes are read.
    Json basis = ParseJson(kDocument);
    basis["extensionsRequired"] = {"KHR_texture_basisu"};
    basis["images"][0]["uri"] = "box.ktx2";
    // Neither PNG nor JPEG: were pictures looked at first, the message would be about this one.
    files["art/box.ktx2"] = "\xABKTX 20\xBB";
    files["art/box.gltf"] = DumpJson(basis);
    EXPECT_THAT(refusalOf("art/box.gltf"),
                HasSubstr("art/box.gltf: it needs the extension KHR_texture_basisu, which is not "
                          "supported"));

    // The document is whole again; from here on the bytes in box.bin are what is wrong.
    files["art/box.gltf"] = kDocument;
    constexpr float kNotANumber[] = {0, 0, 0, NAN, 0, 0, 0, 1, 0};
    // Vertices are 0 to 2. The fourth index is padding again, which keeps the coordinates at byte
    // 44.
    constexpr std::uint16_t kPastTheEnd[] = {0, 1, 9, 0};
    for (const auto& [bytes, problem] :
         {std::pair(BytesOf(kNotANumber) + BytesOf(kIndices),
                    "art/box.gltf: accessor 0: it holds a number that is not finite"),
          {BytesOf(kCorners) + BytesOf(kPastTheEnd),
           "art/box.gltf: mesh \"Box\": accessor 1 (indices): there is no vertex 9: the "
           "primitive has 3"}}) {
        files["art/box.bin"] = bytes + BytesOf(kUvs);
        EXPECT_THAT(refusalOf("art/box.gltf"), HasSubstr(problem));
    }

    GlbParts broken = GlbParts::Read(DracoGlb());
    // Same length, so views and counts still fit and it is the decoder that refuses the data.
    broken.binary.replace(0, 8, "8 bytes!");
    files["art/broken.glb"] = broken.Bytes();
    EXPECT_THAT(refusalOf("art/broken.glb"), HasSubstr("mesh 0: its Draco data does not decode"));
}

}  // namespace
}  // namespace engine

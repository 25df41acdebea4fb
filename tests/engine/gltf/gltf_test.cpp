#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/timeline/animation_clip.h"
#include "support/gl/gl_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::IsColor;
using test::Near;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

// Written by hand, so that a mistake here cannot cancel one in our own writer. Seen from +z it is a
// red triangle that runs anticlockwise and has its right angle at the lower left.
constexpr float kNumbers[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, /* times */ 0, 2, 4};
constexpr std::uint8_t kIndices[] = {0, 1, 2, 9};
constexpr std::string_view kDocument = R"({
    "asset": {"version": "2.0"},
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Sail", "mesh": 0, "children": [1]},
              {"name": "Flag", "translation": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068]}],
    "meshes": [{"name": "Sail", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.2159, 0, 1]},
                   "extensions": {"KHR_materials_unlit": {}}, "extras": {"editor": 1}}],
    "animations": [{"name": "Flap", "samplers": [{"input": 2, "output": 0}],
                    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 4}],
    "buffers": [{"byteLength": 52}]})";

template <class T>
std::string BytesOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Glb(const Json& document) {
    const auto word = BytesOf<std::uint32_t>;
    std::string json = DumpJson(document);
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string chunks = word(json.size()) + "JSON" + json + word(52) +
                               std::string("BIN\0", 4) + BytesOf(kNumbers) + BytesOf(kIndices);
    return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
}

class GltfTest : public test::GlTest {
protected:
    GltfTest() { Store(Glb(ParseJson(kDocument))); }

    void Store(const std::string& bytes) {
        WriteFileAtomically(options.platform.folders.resources / "boat.glb", bytes);
    }

    template <class T>
    static Ref<T> Load(const std::string& part = "") {
        return BuiltInResources().Load<T>("boat.glb" + part);
    }
};

TEST_F(GltfTest, AModelLooksTheSameFromTheFrontAndIsCulledFromBehind) {
    Load<Node>()->Instantiate();
    const Ref<Node> eye = Node::Create();
    const auto camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::Black();
    const auto seenFrom = [&](float z) {
        eye->SetPosition({0, 0, z});
        eye->LookAt({});
        return DrawFrame();
    };
    const Image front = seenFrom(5), back = seenFrom(-5);
    EXPECT_THAT(front.At(4, 40), IsColor({255, 128, 0, 255}));
    EXPECT_THAT(front.At(60, 40), IsColor({0, 0, 0, 255}));
    EXPECT_THAT(back.At(32, 4), IsColor({0, 0, 0, 255}));
}

TEST_F(GltfTest, PartsAreFoundByNameAndType) {
    const auto flag = Load<Node>("#Flag");
    EXPECT_THAT(flag->LocalPosition(), Near({-1, 2, 3}));
    EXPECT_THAT(flag->Forward(), Near({-1, 0, 0}));
    EXPECT_THAT(Load<Mesh>("#Sail")->Data().normals[0], Near({0, 0, 1}));
    EXPECT_EQ(Load<Material>("#Red")->Name(), "Red");

    const auto clip = Load<AnimationClip>("#Flap");
    EXPECT_EQ(clip->Channels()[0].path, "Sail/Flag");
    EXPECT_THAT(Vector3(clip->Channels()[0].Sample(2)), Near({-1, -1, 0}));
    EXPECT_THROW(Load<Mesh>("#Flag"), AssetError);
}

TEST_F(GltfTest, PointsAndLinesAreLeftOutAndTheColourTexturesTransformIsApplied) {
    Json document = ParseJson(kDocument);
    Json& primitives = document["meshes"][0]["primitives"];
    primitives[0]["attributes"]["TEXCOORD_0"] = 3;
    primitives.push_back({{"attributes", {{"POSITION", 0}}}, {"mode", 0}});
    primitives.push_back({{"attributes", {{"POSITION", 0}}}, {"mode", 1}});
    document["accessors"].push_back(
        {{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
    document["/materials/0/pbrMetallicRoughness/baseColorTexture"_json_pointer] = ParseJson(R"({
        "index": 0, "extensions": {"KHR_texture_transform":
            {"offset": [0.5, 0], "rotation": 1.5707964, "scale": [2, 2]}}})");
    Store(Glb(document));

    const Ref<Mesh> mesh = Load<Mesh>("#Sail");
    EXPECT_EQ(mesh->Data().subMeshes.size(), 1u);
    // (0, 1) from the top is scaled to (0, 2), turned a quarter to (2, 0) and moved to (2.5, 0).
    EXPECT_THAT(Vector3(mesh->Data().uvs[1], 0), Near({2.5, 1, 0}));
    EXPECT_THAT(Vector3(mesh->Data().uvs[0], 0), Near({-1.5, -1, 0}));
}

TEST_F(GltfTest, ABrokenFileFailsItsOwnLoadByName) {
    const auto expectRefusal = [&](const std::string& bytes, const char* problem) {
        Store(bytes);
        const auto load = [] { Load<Node>(), Load<AnimationClip>(); };
        EXPECT_THAT(load,
                    ThrowsMessage<AssetError>(AllOf(StartsWith("boat.glb: "), HasSubstr(problem))));
    };
    const std::tuple<const char*, const char*, const char*> changes[] = {
        {"/nodes/1/children", "[0]", "lies below itself"},
        {"/nodes/0/children/0", "7", "there is no node 7"},
        {"/nodes/0/mesh", "-2", "there is no mesh -2"},
        {"/nodes/0/skin", "0", "there is no skin 0"},
        {"/nodes/1/scale", "[1e300, 1, 1]", "out of range"},
        {"/meshes/0/primitives/0/material", "1", "there is no material 1"},
        {"/meshes/0/primitives/0/attributes/NORMAL", "2", "expected 3 numbers"},
        {"/materials/0/extras/shader", R"("nowhere.shader")", "nowhere.shader"},
        {"/materials/0/emissiveTexture", R"({"index": 3})", "there is no texture 3"},
        {"/accessors/0/count", "5", "past the end of its buffer view"},
        {"/accessors/0/count", "4000000000", "too large"},
        {"/accessors/0/sparse", R"({"count": 1, "values": {"bufferView": 0},
            "indices": {"bufferView": 1, "byteOffset": 3, "componentType": 5121}})",
         "there is no element 9"},
        {"/accessors/1/byteOffset", "1", "there is no vertex 9"},
        {"/bufferViews/0/byteOffset", "18446744073709551612", "past the end of its buffer"},
        {"/bufferViews/1/byteOffset", "-4", "buffer view 1: its byteOffset is not a number"},
        {"/accessors/1/byteOffset", "-1", "accessor 1: its byteOffset is not a number"},
        {"/accessors/0/sparse", R"({"count": 1, "values": {"bufferView": 0, "byteOffset": -4},
            "indices": {"bufferView": 1, "componentType": 5121}})",
         "accessor 0: its byteOffset is not a number"},
        {"/bufferViews/0/byteStride", "4",
         "accessor 0: its elements of 12 bytes lie 4 bytes apart"},
        {"/accessors/1", R"({"bufferView": 0, "byteOffset": 28, "componentType": 5126,
                             "count": 3, "type": "SCALAR"})",
         "accessor 1: indices must be unsigned integers"},
        {"/buffers/0/uri", R"("/etc/passwd")", "not valid glTF"},
        {"/animations/0/channels/0/sampler", "4", "there is no sampler 4"},
        {"/extensionsRequired", R"(["EXT_unheard_of"])",
         "it needs the extension EXT_unheard_of, which is not supported"},
        {"/meshes/0/name", R"("")", "mesh 0: "},
        // What glTF 2.0 does not allow, refused by name.
        {"/meshes/0/primitives/0/mode", "9", "mesh \"Sail\": a primitive has mode 9"},
        {"/animations/0/channels/0/target/path", R"("scale_xyz")",
         "a channel animates \"scale_xyz\", which is none of glTF's"},
        {"/accessors/0/max", "[1, 1, 2]", "accessor 0: its max says 2 where its values give 0"},
        {"/accessors/1/min", "[1]", "accessor 1: its min says 1 where its values give 0"},
        {"/nodes/1/rotation", "[0, 0, 0, 0]", "node \"Flag\": its rotation is no turn at all"},
        {"/nodes/1/matrix", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
         "node \"Flag\": its matrix is not affine"},
    };
    for (const auto& [place, value, problem] : changes) {
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        if (std::string_view(place) == "/meshes/0/name") {
            document["/meshes/0/primitives/0/attributes/NORMAL"_json_pointer] = 2;
        }
        expectRefusal(Glb(document), problem);
    }

    // A compressed mesh's accessors have no buffer views, which the parser would refuse first.
    Json compressed = ParseJson(kDocument);
    compressed["accessors"][0].erase("bufferView");
    compressed["extensionsRequired"] = {"KHR_draco_mesh_compression"};
    expectRefusal(Glb(compressed), "KHR_draco_mesh_compression, which diorama-pack decodes");

    // What is odd but valid loads.
    for (const auto& [place, value] :
         {std::pair("/meshes/0/primitives/0/mode", "0"),
          {"/nodes/1/scale", "[0, 0, 0]"},
          {"/nodes/1/matrix", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1]"},
          {"/accessors/0/max", "[1.0000001, 1, 0]"},
          {"/nodes/1/rotation", "[0, 0, 0, 2]"}}) {
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        Store(Glb(document));
        EXPECT_NO_THROW(Load<Node>()->Instantiate());
    }

    const std::string whole = Glb(ParseJson(kDocument));
    expectRefusal("", "not a binary glTF");
    expectRefusal(whole.substr(0, whole.size() - 8), "cut short");
    Store(whole);
    EXPECT_TRUE(Load<Node>()->Find("Sail/Flag"));
}

}  // namespace
}  // namespace engine

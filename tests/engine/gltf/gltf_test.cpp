/*
 * Loads a small hand-made binary glTF through the engine's resources and checks the nodes, meshes,
 * materials, clips and drawn pixels that come of it. Tests change the JSON document or add to its
 * bytes, pack both again and store them as boat.glb; a change counts only once it is stored.
 * Drawing tests judge by single pixels, the others by the loaded parts or the words of a refusal.
 * One test also runs the stand-alone check on the same bytes, to hold it and the loader together.
 */
#include <zlib.h>

#include "engine/gltf/gltf_check.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/timeline/animation_clip.h"
#include "support/gl/gl_test.h"
#include "support/gltf/damaged_models.h"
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
// The 9 lies past the three corners and is there for the tests of broken files: an index accessor
// moved on by one byte reads 1, 2, 9, and only corners 0 to 2 exist.
constexpr std::uint8_t kIndices[] = {0, 1, 2, 9};
// Accessor 2 starts at byte 36, after nine floats, and reads the times 0, 2 and 4. The clip takes
// accessor 0 as its output, so the corners double as the flag's three positions. View 0 covers the
// 48 bytes of floats and view 1 the 4 index bytes; a change to the arrays must be carried over
// here by hand.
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
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [-1, -1, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 4}],
    "buffers": [{"byteLength": 52}]})";

// Copies the value's memory as it lies. An array is taken by reference, so its type keeps the
// length and all of it is copied: kNumbers gives 48 bytes. Numbers come out in the machine's byte
// order, and glTF wants little-endian.
template <class T>
std::string BytesOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Glb(const Json& document, std::string binary = BytesOf(kNumbers) + BytesOf(kIndices)) {
    // Fixing the type makes each size 4 bytes wide; left to deduction, a std::size_t would usually
    // be written as 8.
    const auto word = BytesOf<std::uint32_t>;
    std::string json = DumpJson(document);
    // Chunks must end on a multiple of 4, so 53 bytes grow to 56 while 52 stay. JSON is filled up
    // with spaces, which a parser skips, and the binary with zeros.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    binary.resize((binary.size() + 3) / 4 * 4, '\0');
    // The chunk sizes count the padding. The length given for BIN keeps its closing zero byte, at
    // which a plain literal would stop.
    const std::string chunks =
        word(json.size()) + "JSON" + json + word(binary.size()) + std::string("BIN\0", 4) + binary;
    return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
}

/// The sail's document and bytes, to which a test adds.
struct Parts {
    Json document = ParseJson(kDocument);
    std::string binary = BytesOf(kNumbers) + BytesOf(kIndices);

    /// Gives the new accessor's index.
    int AddAccessor(std::string_view bytes, const char* type) {
        document["accessors"].push_back({{"bufferView", AddView(bytes)},
                                         {"componentType", 5126},
                                         {"count", 3},
                                         {"type", type}});
        return int(document["accessors"].size()) - 1;
    }

    /// Gives the new texture's index.
    int AddTexture(const std::string& png, const Json& sampler = Json::object()) {
        // Image, sampler and texture are added together, and the document starts with none of
        // them, so one index serves for all three. On the first call push_back turns the missing
        // member into an array.
        document["images"].push_back({{"bufferView", AddView(png)}, {"mimeType", "image/png"}});
        document["samplers"].push_back(sampler);
        const int last = int(document["images"].size()) - 1;
        document["textures"].push_back({{"source", last}, {"sampler", last}});
        return last;
    }

    /// Every corner of the sail at one place of the picture, on each set of coordinates.
    void AddUvs(Vector2 first, Vector2 second) {
        // Six pairs of floats make 48 bytes: the first 24 go to set 0, the rest to set 1. A second
        // call points the attributes at new accessors and leaves the earlier ones in the file.
        const Vector2 corners[] = {first, first, first, second, second, second};
        Json& attributes = document["/meshes/0/primitives/0/attributes"_json_pointer];
        attributes["TEXCOORD_0"] = AddAccessor(BytesOf(corners).substr(0, 24), "VEC2");
        attributes["TEXCOORD_1"] = AddAccessor(BytesOf(corners).substr(24), "VEC2");
    }

    std::string Bytes() const { return Glb(document, binary); }

private:
    int AddView(std::string_view bytes) {
        // Floats must start on a multiple of 4, so the padding comes before the offset is read,
        // and the bytes go in after it. Behind the sail's 52 bytes, 24 bytes of coordinates start
        // at 52 and end at 76.
        binary.resize((binary.size() + 3) / 4 * 4, '\0');
        document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes.size()}});
        binary += bytes;
        document["buffers"][0]["byteLength"] = binary.size();
        return int(document["bufferViews"].size()) - 1;
    }
};

/// Black on the left and white on the right.
std::string BlackAndWhite() {
    Image image(2, 1, {0, 0, 0, 255});
    image.At(1, 0) = {255, 255, 255, 255};
    return image.EncodePng();
}

/// A PNG of one grey pixel whose gamma chunk says that its values are linear.
std::string LinearGrey() {
    std::string png = Image(1, 1, {128, 128, 128, 255}).EncodePng();
    // A chunk is a 4-byte length, a 4-byte name, its data and a 4-byte checksum. The sRGB chunk
    // holds one byte of data, so it takes 13 and starts 4 before its name. If the encoder wrote
    // none, the replace below would throw.
    const std::size_t chunk = png.find("sRGB") - 4;
    const auto bigEndian = [](std::uint32_t word) {
        return std::string{char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
    };
    // gAMA holds the exponent times 100000, so this says 1.0.
    const std::string body = "gAMA" + bigEndian(100000);
    // A PNG checksum covers the name and the data but not the length.
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return png.replace(chunk, 13, bigEndian(4) + body + bigEndian(crc));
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

    /// The model of `parts`, seen square on from the front, and the colour of one pixel of its
    /// face; under a sun from behind the camera's left shoulder where `lit` is true.
    Color32 DrawnFromTheFront(const Parts& parts, bool lit = false) {
        // An orthographic size of 1 matches the sail, whose corners lie between -1 and 1, and the
        // pixel read lies within its face. Camera and sun are destroyed at once, so that a later
        // call in the same test does not meet a second pair.
        Store(parts.Bytes());
        Load<Node>()->Instantiate();
        Ref<Node> sun;
        if (lit) {
            sun = Node::Create();
            sun->AddComponent<Light>();
            sun->SetLocalEulerAngles({30, 200, 0});
        }
        const Ref<Node> eye = Node::Create();
        const auto camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        eye->SetPosition({0, 0, 5});
        eye->LookAt({});
        const Color32 color = DrawFrame().At(4, 40);
        eye->DestroyNow();
        if (sun) sun->DestroyNow();
        return color;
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
    // The base colour is linear and the picture sRGB: 0.2159 becomes about 0.5 and so 128, while 1
    // stays 255. The second pixel lies beyond the sail's slanted side and shows the background.
    EXPECT_THAT(front.At(4, 40), IsColor({255, 128, 0, 255}));
    EXPECT_THAT(front.At(60, 40), IsColor({0, 0, 0, 255}));
    EXPECT_THAT(back.At(32, 4), IsColor({0, 0, 0, 255}));
}

TEST_F(GltfTest, PartsAreFoundByNameAndType) {
    const auto flag = Load<Node>("#Flag");
    // glTF is right-handed and the engine's x runs the other way, so (1, 2, 3) arrives as (-1, 2,
    // 3).
    EXPECT_THAT(flag->LocalPosition(), Near({-1, 2, 3}));
    // A quarter turn about y takes +z to +x in the file, which is -x here.
    EXPECT_THAT(flag->Forward(), Near({-1, 0, 0}));
    EXPECT_THAT(Load<Mesh>("#Sail")->Data().normals[0], Near({0, 0, 1}));
    EXPECT_EQ(Load<Material>("#Red")->Name(), "Red");

    const auto clip = Load<AnimationClip>("#Flap");
    EXPECT_EQ(clip->Channels()[0].path, "Sail/Flag");
    // The keys lie at 0, 2 and 4, so 2 hits the second corner, (1, -1, 0), whose x is mirrored.
    EXPECT_THAT(Vector3(clip->Channels()[0].Sample(2)), Near({-1, -1, 0}));
    EXPECT_THROW(Load<Mesh>("#Flag"), AssetError);
}

TEST_F(GltfTest, PointsAndLinesAreLeftOutAndTheColourTexturesTransformIsApplied) {
    Parts parts;
    Json& document = parts.document;
    Json& primitives = document["meshes"][0]["primitives"];
    // Index 3 is the accessor pushed below. It reads the positions' floats as pairs: (-1, -1), (0,
    // 1), (-1, 0).
    primitives[0]["attributes"]["TEXCOORD_0"] = 3;
    primitives.push_back({{"attributes", {{"POSITION", 0}}}, {"mode", 0}});
    primitives.push_back({{"attributes", {{"POSITION", 0}}}, {"mode", 1}});
    document["accessors"].push_back(
        {{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
    document["/materials/0/pbrMetallicRoughness/baseColorTexture"_json_pointer] = ParseJson(R"({
        "index": 0, "extensions": {"KHR_texture_transform":
            {"offset": [0.5, 0], "rotation": 1.5707964, "scale": [2, 2]}}})");
    parts.AddTexture(BlackAndWhite());
    Store(parts.Bytes());

    const Ref<Mesh> mesh = Load<Mesh>("#Sail");
    EXPECT_EQ(mesh->Data().subMeshes.size(), 1u);
    // (0, 1) from the top is scaled to (0, 2), turned a quarter to (2, 0) and moved to (2.5, 0).
    EXPECT_THAT(Vector3(mesh->Data().uvs[1], 0), Near({2.5, 1, 0}));
    // (-1, -1) is scaled to (-2, -2), turned to (-2, 2) and moved to (-1.5, 2). The engine counts
    // v from the other end, so 1 - 2 gives -1.
    EXPECT_THAT(Vector3(mesh->Data().uvs[0], 0), Near({-1.5, -1, 0}));
}

TEST_F(GltfTest, TexturesReadTheirOwnCoordinatesSamplerAndColourSpace) {
    const auto drawn = [&](const Parts& parts) { return DrawnFromTheFront(parts); };
    Parts parts;
    parts.document["/materials/0/pbrMetallicRoughness/baseColorFactor"_json_pointer] = {1, 1, 1, 1};
    // The picture is two pixels wide, so 0.25 and 0.75 are the middles of the black and the white
    // one, where filtering mixes in nothing of the other. 33071 is GL's clamp to edge and 33648
    // its mirrored repeat.
    const int picture = parts.AddTexture(BlackAndWhite(), {{"wrapS", 33071}, {"wrapT", 33648}});
    parts.document["/materials/0/pbrMetallicRoughness/baseColorTexture"_json_pointer] = {
        {"index", picture}, {"texCoord", 1}};

    // The first coordinates see black, the second white.
    parts.AddUvs({0.25, 0.5}, {0.75, 0.5});
    EXPECT_THAT(drawn(parts), IsColor({255, 255, 255, 255}));
    const Ref<Texture> texture = Load<Material>("#Red")->GetTexture("_BaseMap");
    EXPECT_EQ(texture->wrapMode, WrapMode::Clamp);
    EXPECT_EQ(texture->wrapModeV, WrapMode::Mirror);

    // Half way between black and white is half as much light: filtered before it turns sRGB.
    parts.AddUvs({0.25, 0.5}, {0.5, 0.5});
    // Half the light is 0.5 linear, which sRGB stores as about 188. Mixing the stored values
    // instead would give about 128, well outside the tolerance of 3.
    EXPECT_THAT(drawn(parts), IsColor({188, 188, 188, 255}, 3));

    // A set that the mesh lacks falls back to the first.
    parts.document["/meshes/0/primitives/0/attributes"_json_pointer].erase("TEXCOORD_1");
    EXPECT_THAT(drawn(parts), IsColor({0, 0, 0, 255}));

    // A PNG's gamma is not applied: a texture's colours are sRGB.
    parts.document["/materials/0/pbrMetallicRoughness/baseColorTexture"_json_pointer] = {
        {"index", parts.AddTexture(LinearGrey())}};
    // Taken as linear, the stored 128 would be shown as about 188.
    EXPECT_THAT(drawn(parts), IsColor({128, 128, 128, 255}));
    EXPECT_TRUE(Load<Material>("#Red")->GetTexture("_BaseMap")->srgb);

    // A shader that cannot turn them back reads the colours as they are stored.
    parts.document["/materials/0/extras/shader"_json_pointer] = "Particle";
    Store(parts.Bytes());
    EXPECT_FALSE(Load<Material>("#Red")->GetTexture("_BaseMap")->srgb);
}

TEST_F(GltfTest, NormalMapsAndMetalChangeHowALitSurfaceShades) {
    const auto drawn = [&](const Parts& parts) { return DrawnFromTheFront(parts, true); };
    Parts parts;
    Json& material = parts.document["materials"][0];
    material.erase("extensions");
    material["pbrMetallicRoughness"] = {{"baseColorFactor", {0.5, 0.5, 0.5, 1}},
                                        {"metallicFactor", 0}};
    // The coordinates must spread over the face here, since tangents follow the direction in which
    // they grow; one point for all corners would give none.
    constexpr float kSpread[] = {0, 1, 1, 1, 0, 0};
    parts.document["/meshes/0/primitives/0/attributes/TEXCOORD_0"_json_pointer] =
        parts.AddAccessor(BytesOf(kSpread), "VEC2");
    const Color32 plain = drawn(parts);

    // Red 230 stands for about 0.8 along the tangent and blue 180 for about 0.4 along the normal,
    // so the surface leans far to one side.
    Image tilted(1, 1, {230, 128, 180, 255});
    material["normalTexture"] = {{"index", parts.AddTexture(tilted.EncodePng())}};
    const Color32 bumped = drawn(parts);
    EXPECT_NE(bumped, plain);
    // With no tangents in the file, they are made from the coordinates.
    EXPECT_EQ(Load<Mesh>("#Sail")->Data().tangents.size(), 3u);
    EXPECT_FALSE(Load<Material>("#Red")->GetTexture("_BumpMap")->srgb);

    // The map goes first, so that metal is the only difference from the plain picture.
    material.erase("normalTexture");
    material["/pbrMetallicRoughness/metallicFactor"_json_pointer] = 1;
    const Color32 metal = drawn(parts);
    EXPECT_NE(metal, plain);
    EXPECT_EQ(Load<Material>("#Red")->GetFloat("_Metallic"), 1);
}

TEST_F(GltfTest, ABrokenFileFailsItsOwnLoadByName) {
    const auto expectRefusal = [&](const std::string& bytes, const char* problem) {
        Store(bytes);
        const auto load = [] { Load<Node>(), Load<AnimationClip>(); };
        EXPECT_THAT(load,
                    ThrowsMessage<AssetError>(AllOf(StartsWith("boat.glb: "), HasSubstr(problem))));
    };
    // Each row puts one JSON value at one place of the sound document. A count of 5 needs 60 bytes
    // where the view has 48. 18446744073709551612 is 2^64 - 4: in 64 bits, adding the view's 48
    // bytes wraps round to 44, which a plain comparison with the buffer's 52 would let through.
    const std::tuple<const char*, const char*, const char*> changes[] = {
        {"/nodes/1/children", "[0]", "lies below itself"},
        {"/nodes/0/children/0", "7", "there is no node 7"},
        {"/nodes/0/mesh", "-2", "there is no mesh -2"},
        {"/nodes/0/skin", "0", "there is no skin 0"},
        {"/nodes/1/scale", "[1e300, 1, 1]", "node \"Flag\": its scale [1e+300,1,1] holds a number"},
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
        {"/nodes/1/rotation", "[0, 0, 0, 0]", "node \"Flag\": its rotation [0,0,0,0] is no turn"},
        {"/nodes/0/matrix", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
         "node \"Sail\": its matrix is not affine"},
    };
    for (const auto& [place, value, problem] : changes) {
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        // An empty name is no fault by itself. The wrong NORMAL supplies one, so that the message
        // shows how a nameless mesh is called: by its index.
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
          {"/nodes/0/matrix", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1]"},
          {"/accessors/0/max", "[1.0000001, 1, 0]"},
          {"/nodes/1/rotation", "[0, 0.7071, 0, 0.7071]"}}) {
        // The matrix flattens everything but ends in 1, so it is affine, unlike the all-zero one
        // above. The max is off by about one step of a float, and the squares of the rotation sum
        // to 0.99998; rounding of this size must pass.
        SCOPED_TRACE(place);
        Json document = ParseJson(kDocument);
        document[Json::json_pointer(place)] = ParseJson(value);
        Store(Glb(document));
        EXPECT_NO_THROW(Load<Node>()->Instantiate());
    }

    const std::string whole = Glb(ParseJson(kDocument));
    expectRefusal("", "not a binary glTF");
    // The header still states the full length, so the missing 8 bytes show.
    expectRefusal(whole.substr(0, whole.size() - 8), "cut short");
    Store(whole);
    EXPECT_TRUE(Load<Node>()->Find("Sail/Flag"));
}

TEST_F(GltfTest, EveryKindOfDamageIsRefusedWhenTheModelLoads) {
    Store(test::SmallModel().Bytes());
    // Were the sound model refused as well, the refusals below would prove nothing.
    ASSERT_NO_THROW((Load<Node>()->Instantiate(), Load<AnimationClip>()));
    for (const test::GltfDamage& damage : test::GltfDamages()) {
        SCOPED_TRACE(damage.name);
        Store(damage.Bytes());
        const auto load = [] { Load<Node>(), Load<AnimationClip>(); };
        EXPECT_THAT(load, ThrowsMessage<AssetError>(
                              AllOf(StartsWith("boat.glb: "), HasSubstr(damage.problem))));
    }
}

TEST_F(GltfTest, TheChecksRefuseTheMaterialExtrasThatTheLoaderRefuses) {
    // True means refused. 1e300 fails because a float cannot hold it. The last case shows that
    // another tool's key is left alone: the shader of 5 that fails at the top is ignored inside
    // it.
    const std::pair<const char*, bool> cases[] = {
        {R"({"shader": 5})", true},
        {R"({"shader": "Unlit", "surface": "Transparent", "renderQueue": 3100})", false},
        {R"({"surface": "Glassy"})", true},
        {R"({"renderQueue": "soon"})", true},
        {R"({"keywords": ["_EMISSION"]})", false},
        {R"({"keywords": "_EMISSION"})", true},
        {R"({"properties": {"_Cutoff": 0.5, "_Tint": "#FFAA0080", "_Offset": [1, 2]}})", false},
        {R"({"properties": {"_Tint": "#XYZ"}})", true},
        {R"({"properties": {"_Offset": [1, 2, 3, 4, 5]}})", true},
        {R"({"properties": {"_Cutoff": 1e300}})", true},
        {R"({"properties": 5})", true},
        {R"({"anotherTool": {"shader": 5}})", false},
    };
    for (const auto& [extras, refused] : cases) {
        SCOPED_TRACE(extras);
        Json document = ParseJson(kDocument);
        document["materials"][0]["extras"] = ParseJson(extras);
        const std::string bytes = Glb(document);
        Store(bytes);
        std::string loaded = "taken", checked = "taken";
        try {
            Load<Node>()->Instantiate();
        } catch (const std::exception& error) {
            loaded = error.what();
        }
        try {
            CheckGltf(bytes);
        } catch (const Error& error) {
            checked = error.what();
        }
        EXPECT_EQ(loaded != "taken", refused) << loaded;
        EXPECT_EQ(checked != "taken", refused) << checked;
        // The check gets no file name, so its message must equal the loader's without the name in
        // front.
        if (refused) EXPECT_EQ(loaded, "boat.glb: " + checked);
    }
}

TEST_F(GltfTest, APrimitiveWithNoMaterialIsDrawnInGltfsDefaultOne) {
    Parts parts;
    // An empty material leaves everything to the defaults. It is lit, too, as the unlit extension
    // goes with the rest.
    parts.document["materials"][0] = Json::object();
    const Color32 empty = DrawnFromTheFront(parts, true);
    // The default is white, of bare metal and fully rough: grey, where paint would be white.
    EXPECT_LT(empty.r, 200);
    parts.document["/meshes/0/primitives/0"_json_pointer].erase("material");
    EXPECT_EQ(DrawnFromTheFront(parts, true), empty);
}

}  // namespace
}  // namespace engine

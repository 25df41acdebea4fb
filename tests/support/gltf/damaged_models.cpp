/*
 * Builds a tiny valid .glb in memory and a table of ways to spoil it, each with part of the
 * message that its refusal should carry. SmallModel fills a document and one buffer through Add
 * and ReplacePicture, and GltfModel::Bytes packs the two into a file. GltfDamage::Bytes makes a
 * fresh small model, applies the change to the model, packs it, then applies the change to the
 * packed bytes. The changes and the expected messages name nodes, accessors and elements by the
 * small model's own numbers, so the table and the model have to change together.
 */
#include "support/gltf/damaged_models.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "engine/render/image.h"

namespace test {
namespace {

using base::Json;

// Copies the value's memory as it lies. An array passed by reference gives all its elements, since
// sizeof then covers the whole array. Numbers come out in the machine's byte order, and glTF wants
// little-endian, so the files are right on little-endian machines.
template <class T>
std::string BytesOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The parameter type narrows a size to the four bytes that a .glb length takes.
std::string Word(std::uint32_t word) {
    return BytesOf(word);
}

// The accessors of the small model.
enum Accessor { kPositions, kIndices, kUvs, kJoints, kWeights, kBindMatrices, kTimes, kTurns };

/// Appends the bytes as a buffer view and an accessor of them.
void Add(GltfModel& model, std::string_view bytes, int component, int count, const char* type) {
    // Starts each view at a multiple of 4, as glTF wants offsets aligned to the component size.
    // The small model's 6 bytes of indices at 36 end at 42, so the next view starts at 44.
    model.binary.resize((model.binary.size() + 3) / 4 * 4, '\0');
    Json& views = model.document["bufferViews"];
    views.push_back(
        {{"buffer", 0}, {"byteOffset", model.binary.size()}, {"byteLength", bytes.size()}});
    model.binary += bytes;
    // The accessor points to the view just appended. The small model adds one of each per call,
    // which keeps an accessor's number equal to its view's.
    model.document["accessors"].push_back({{"bufferView", views.size() - 1},
                                           {"componentType", component},
                                           {"count", count},
                                           {"type", type}});
}

/// Puts `value` in place of element `at` of a float accessor of one number an element.
void SetFloat(GltfModel& model, int accessor, int at, float value) {
    // Goes from the accessor to its view and from there to the byte offset. `at` counts single
    // floats, also where an element holds several: in kTurns, 5 is the second number of key 1. The
    // range is not checked.
    const Json& view =
        model.document["bufferViews"]
                      [model.document["accessors"][accessor]["bufferView"].get<int>()];
    std::memcpy(model.binary.data() + view["byteOffset"].get<std::size_t>() + at * sizeof value,
                &value, sizeof value);
}

/// Puts `value` in place of byte `at` of an accessor's buffer view.
void SetByte(GltfModel& model, int accessor, int at, std::uint8_t value) {
    // `at` counts bytes from the start of the view. With four joint bytes a vertex, byte 6 of
    // kJoints is the third joint of vertex 1.
    const Json& view =
        model.document["bufferViews"]
                      [model.document["accessors"][accessor]["bufferView"].get<int>()];
    model.binary[view["byteOffset"].get<std::size_t>() + at] = static_cast<char>(value);
}

/// Patches the positions sparsely, with their own values, at the elements that `indices` lists.
void MakePositionsSparse(GltfModel& model, std::string_view indices, int component) {
    // These are the small model's corners 1 and 2. Patched at elements 1 and 2 in that order they
    // would change nothing, which leaves the indices as the only fault.
    constexpr float kCorners[] = {1, -1, 0, -1, 1, 0};
    // Add is used here for its aligned buffer views; the two accessors that come with them are
    // only needed until their view numbers are read. `component` must match the type of the bytes
    // in `indices`.
    Add(model, indices, component, 2, "SCALAR");
    Add(model, BytesOf(kCorners), 5126, 2, "VEC3");
    Json& accessors = model.document["accessors"];
    const Json values = accessors.back(), places = accessors[accessors.size() - 2];
    accessors[kPositions]["sparse"] = {
        {"count", 2},
        {"indices", {{"bufferView", places["bufferView"]}, {"componentType", component}}},
        {"values", {{"bufferView", values["bufferView"]}}}};
    // Takes the two helper accessors off again. Their buffer views stay, as the sparse entry
    // refers to those by number.
    accessors.erase(accessors.end() - 2, accessors.end());
    // Add lengthens the buffer without touching byteLength, so it is set anew once the last bytes
    // are in.
    model.document["buffers"][0]["byteLength"] = model.binary.size();
}

/// The bytes of the picture's buffer view.
std::string_view PictureIn(GltfModel& model) {
    // The result points into model.binary, so it must be copied before anything is appended there.
    const Json& view =
        model.document["bufferViews"][model.document["images"][0]["bufferView"].get<int>()];
    return std::string_view(model.binary)
        .substr(view["byteOffset"].get<std::size_t>(), view["byteLength"].get<std::size_t>());
}

// Appends the new picture and turns image 0 to it. The old picture's bytes and view stay in the
// buffer unused, so no other offset moves. Image 0 must exist already, though it need not have a
// bufferView yet.
void ReplacePicture(GltfModel& model, std::string_view png) {
    Json& images = model.document["images"];
    model.binary.resize((model.binary.size() + 3) / 4 * 4, '\0');
    model.document["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", model.binary.size()}, {"byteLength", png.size()}});
    model.binary += png;
    images[0]["bufferView"] = model.document["bufferViews"].size() - 1;
    // Pads the end as well, so that byteLength equals the length of the binary chunk that Bytes
    // writes.
    model.binary.resize((model.binary.size() + 3) / 4 * 4, '\0');
    model.document["buffers"][0]["byteLength"] = model.binary.size();
}

/// A PNG whose header says that it is `side` pixels square, though it holds one pixel.
std::string HugePng(std::uint32_t side) {
    std::string png = engine::Image(1, 1, {255, 255, 255, 255}).EncodePng();
    // PNG stores its numbers with the highest byte first, unlike glTF. 60000 is 0xEA60 and becomes
    // the bytes 00 00 EA 60.
    const auto bigEndian = [](std::uint32_t word) {
        return std::string{char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
    };
    // The signature, then the header chunk's length, its name, width and height, and 5 more bytes.
    png.replace(16, 8, bigEndian(side) + bigEndian(side));
    // A PNG chunk's checksum covers its name and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, with the checksum itself following at 29. It is computed anew so that the size is
    // what gets refused, not a wrong checksum.
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    png.replace(29, 4, bigEndian(crc));
    return png;
}

/// The file's word at `offset`, changed by `change`.
void ChangeWord(std::string& file, std::size_t offset, std::int64_t change) {
    // In a .glb the word at 8 is the length of the whole file, the one at 12 that of the first
    // chunk. The sum is made in 64 bits and cut to 32, so a negative change works too: 1000 with
    // -4 gives 996. memcpy spares the offset any need to be aligned.
    std::uint32_t word = 0;
    std::memcpy(&word, file.data() + offset, 4);
    word = std::uint32_t(word + change);
    std::memcpy(file.data() + offset, &word, 4);
}

// The first chunk's length follows the 12-byte file header. That chunk's data starts at 20, after
// its length and name, so the second chunk's length lies at 20 plus this result.
std::size_t JsonLength(const std::string& file) {
    std::uint32_t length = 0;
    std::memcpy(&length, file.data() + 12, 4);
    return length;
}

/// A node matrix that would be the identity, but for its first number.
Json MatrixFrom(double first) {
    // A first number of 1 gives the true identity, for a case where the matrix's presence is the
    // fault. 1e39 is a fine double in JSON but lies past the largest float, about 3.4e38.
    return {first, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// An entry holds a name, a change to the model, a change to the packed file, and a piece of the
// expected message; nullptr stands for a change that it does not make. The lambdas capture
// nothing, as they must to become plain function pointers. An entry should break one rule only, or
// another refusal may come first with a different message.
const GltfDamage kDamages[] = {
    // References to what is not there.
    {"a child", [](GltfModel& m) { m.document["nodes"][1]["children"] = {9}; }, nullptr,
     "node \"Arm\": there is no node 9"},
    {"a mesh", [](GltfModel& m) { m.document["nodes"][0]["mesh"] = 5; }, nullptr,
     "node \"Body\": there is no mesh 5"},
    {"a material",
     [](GltfModel& m) { m.document["/meshes/0/primitives/0/material"_json_pointer] = 3; }, nullptr,
     "mesh \"Body\": there is no material 3"},
    {"an image", [](GltfModel& m) { m.document["textures"][0]["source"] = 4; }, nullptr,
     "texture 0: there is no image 4"},
    {"a texture",
     [](GltfModel& m) {
         m.document["/materials/0/pbrMetallicRoughness/baseColorTexture/index"_json_pointer] = 6;
     },
     nullptr, "material \"Paint\": there is no texture 6"},
    {"an animated node",
     [](GltfModel& m) { m.document["/animations/0/channels/0/target/node"_json_pointer] = 8; },
     nullptr, "animation \"Wave\": there is no node 8"},
    // Nodes that are no tree.
    {"a cycle", [](GltfModel& m) { m.document["nodes"][1]["children"] = {0}; }, nullptr,
     "node \"Body\" lies below itself"},
    {"two parents",
     [](GltfModel& m) { m.document["nodes"].push_back({{"name", "Other"}, {"children", {1}}}); },
     nullptr, "node \"Arm\" has two parents, node \"Body\" and node \"Other\""},
    // Meshes with nothing to draw.
    {"no primitives", [](GltfModel& m) { m.document["meshes"][0]["primitives"] = Json::array(); },
     nullptr, "mesh \"Body\": it has no primitives"},
    {"no positions",
     [](GltfModel& m) {
         m.document["/meshes/0/primitives/0/attributes"_json_pointer].erase("POSITION");
     },
     nullptr, "mesh \"Body\": a primitive has no positions"},
    // Lengths that lie.
    {"a longer file", nullptr, [](std::string& file) { ChangeWord(file, 8, 4); },
     "it is cut short: its header says it has"},
    {"a shorter file", nullptr, [](std::string& file) { ChangeWord(file, 8, -4); },
     "where the file has"},
    {"a JSON chunk", nullptr, [](std::string& file) { ChangeWord(file, 12, 1 << 20); },
     "it is cut short: chunk 0 runs past the end of the file"},
    {"a binary chunk", nullptr,
     [](std::string& file) { ChangeWord(file, 20 + JsonLength(file), 64); },
     "it is cut short: chunk 1 runs past the end of the file"},
    {"a buffer",
     [](GltfModel& m) { m.document["buffers"][0]["byteLength"] = m.binary.size() + 64; }, nullptr,
     "buffer 0 is shorter than its byteLength"},
    // Pictures that cannot be drawn.
    {"a damaged picture",
     [](GltfModel& m) {
         // A copy of its own, since it is changed here and ReplacePicture then appends to the
         // buffer that the view points into.
         std::string png(PictureIn(m));
         // The first 16 bytes stay: the signature and the header chunk's length and name. The
         // picture still begins as a PNG, but its size and everything after it are rubbish.
         std::fill(png.begin() + 16, png.end(), 'x');
         ReplacePicture(m, png);
     },
     nullptr, "image \"Skin\": damaged PNG"},
    {"an oversized picture", [](GltfModel& m) { ReplacePicture(m, HugePng(60000)); }, nullptr,
     "image \"Skin\": a picture of 60000 x 60000 pixels is more than"},
    // Skins that cannot bind their joints.
    {"too few bind matrices",
     [](GltfModel& m) { m.document["accessors"][kBindMatrices]["count"] = 1; }, nullptr,
     "skin 0: its skin has too few bind matrices: 1 for 2 joints"},
    {"bind matrices of the wrong type",
     [](GltfModel& m) { m.document["accessors"][kBindMatrices]["type"] = "MAT3"; }, nullptr,
     "they must be MAT4 of floats"},
    // What glTF 2.0 forbids.
    {"a later version", [](GltfModel& m) { m.document["asset"]["version"] = "3.0"; }, nullptr,
     "its asset version is \"3.0\": only glTF 2 is read"},
    {"a matrix beside a translation",
     [](GltfModel& m) { m.document["nodes"][1]["matrix"] = MatrixFrom(1); }, nullptr,
     "node \"Arm\": it has a matrix beside its translation, rotation or scale"},
    {"an interpolation",
     [](GltfModel& m) { m.document["animations"][0]["samplers"][0]["interpolation"] = "BOUNCY"; },
     nullptr, "sampler 0 interpolates by \"BOUNCY\", which is none of glTF's"},
    {"a fractional mode",
     [](GltfModel& m) { m.document["/meshes/0/primitives/0/mode"_json_pointer] = 1.5; }, nullptr,
     "a primitive has mode 1.5, which is none of glTF's"},
    {"a mode in a string",
     [](GltfModel& m) { m.document["/meshes/0/primitives/0/mode"_json_pointer] = "4"; }, nullptr,
     "a primitive has mode \"4\""},
    {"a null mode",
     [](GltfModel& m) { m.document["/meshes/0/primitives/0/mode"_json_pointer] = nullptr; },
     nullptr, "a primitive has mode null"},
    {"a null path",
     [](GltfModel& m) {
         m.document["/animations/0/channels/0/target/path"_json_pointer] = nullptr;
     },
     nullptr, "a channel animates null, which is none of glTF's"},
    {"a numbered path",
     [](GltfModel& m) { m.document["/animations/0/channels/0/target/path"_json_pointer] = 5; },
     nullptr, "a channel animates 5"},
    {"a rotation of three numbers",
     [](GltfModel& m) { m.document["nodes"][1]["rotation"] = {0, 0, 1}; }, nullptr,
     "node \"Arm\": its rotation is [0,0,1], where 4 numbers belong"},
    {"a rotation of length 2",
     [](GltfModel& m) { m.document["nodes"][1]["rotation"] = {0, 0, 0, 2}; }, nullptr,
     "node \"Arm\": its rotation [0,0,0,2] has length 2"},
    {"a matrix on an animated node",
     [](GltfModel& m) {
         Json& arm = m.document["nodes"][1];
         // Without this the node would have a matrix beside a translation, which is another
         // entry's fault.
         arm.erase("translation");
         // glTF writes matrices column by column, so the last four numbers move the node by (0, 1,
         // 0), as the erased translation did.
         arm["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};
     },
     nullptr, "animation \"Wave\": it animates node \"Arm\", which has a matrix"},
    {"a key before the start", [](GltfModel& m) { SetFloat(m, kTimes, 0, -1); }, nullptr,
     "animation \"Wave\": its key 0 is at -1 s, before the start"},
    {"falling key times", [](GltfModel& m) { SetFloat(m, kTimes, 1, 1.5f); }, nullptr,
     "animation \"Wave\": its key times fall from 1.5 s to 1 s"},
    {"a turn of no length",
     [](GltfModel& m) {
         // Key 1 is made of floats 4 to 7, which are 0, 0.7071068, 0, 0.7071068. Clearing 5 and 7
         // leaves a quaternion of zeros, which has no direction to normalise.
         SetFloat(m, kTurns, 5, 0);
         SetFloat(m, kTurns, 7, 0);
     },
     nullptr, "animation \"Wave\": its key 1 turns by the quaternion 0, 0, 0, 0"},
    // What glTF allows and the library does not take.
    {"a chain of nodes past the depth that the library takes",
     [](GltfModel& m) {
         Json& nodes = m.document["nodes"];
         // Hangs the chain below "Arm": node 1 holds node 2, node 2 holds node 3, and so on to
         // node 99999, which has no children. A node's number is thus also its depth, which is why
         // the message names 129 twice. Children are listed by number, so the JSON itself does not
         // nest deeper.
         nodes[1]["children"] = {2};
         for (int node = 2; node < 100'000; ++node) {
             nodes.push_back(node + 1 < 100'000 ? Json{{"children", {node + 1}}} : Json::object());
         }
     },
     nullptr, "node 129 is nested 129 deep, past the 128 that the library takes"},
    {"a translation past what a float places",
     [](GltfModel& m) { m.document["nodes"][1]["translation"] = {1e30, 0, 0}; }, nullptr,
     "node \"Arm\": its translation [1e+30,0,0] holds a number past 1e+18"},
    {"a matrix whose floats overflow",
     [](GltfModel& m) { m.document["nodes"][0]["matrix"] = MatrixFrom(1e39); }, nullptr,
     "node \"Body\": its matrix [1e+39,"},
    {"material extras of the wrong kind",
     [](GltfModel& m) { m.document["materials"][0]["extras"] = {{"shader", 5}}; }, nullptr,
     "material \"Paint\": its extras' shader is 5, where the name of a shader belongs"},
    // Materials and samplers that glTF forbids.
    {"an emissive factor past 1",
     [](GltfModel& m) { m.document["materials"][0]["emissiveFactor"] = {1e30, 0, 0}; }, nullptr,
     "material \"Paint\": its emissiveFactor is [1e+30,0,0], where glTF keeps each number from 0 "
     "to 1"},
    {"a base colour of three numbers",
     [](GltfModel& m) {
         m.document["/materials/0/pbrMetallicRoughness/baseColorFactor"_json_pointer] = {1, 1, 1};
     },
     nullptr, "material \"Paint\": its baseColorFactor is [1,1,1], where 4 numbers belong"},
    {"a base colour past 1",
     [](GltfModel& m) {
         m.document["/materials/0/pbrMetallicRoughness/baseColorFactor"_json_pointer] = {2, 1, 1,
                                                                                         1};
     },
     nullptr, "its baseColorFactor is [2,1,1,1], where glTF keeps each number from 0 to 1"},
    {"a wrap mode", [](GltfModel& m) { m.document["samplers"][0]["wrapT"] = 10496; }, nullptr,
     "sampler 0: its wrapT is 10496, which is no wrap mode of glTF's"},
    // Morphs and skins that glTF forbids.
    {"morph weights of the wrong count",
     [](GltfModel& m) { m.document["nodes"][0]["weights"] = {0.5}; }, nullptr,
     "node \"Body\": it has 1 morph weight(s) for 0 morph target(s)"},
    {"a joint listed twice", [](GltfModel& m) { m.document["skins"][0]["joints"] = {1, 1}; },
     nullptr, "skin 0: its joints list node \"Arm\" twice"},
    {"a vertex of no weight", [](GltfModel& m) { SetFloat(m, kWeights, 4, 0); }, nullptr,
     "mesh \"Body\": vertex 1 has no weight"},
    {"a joint past a zero weight", [](GltfModel& m) { SetByte(m, kJoints, 6, 7); }, nullptr,
     "mesh \"Body\": vertex 1 names joint 7, and its skin has 2"},
    // Sparse values that glTF forbids.
    {"sparse indices that fall",
     [](GltfModel& m) {
         // Both indices lie within the three vertices, so only their order is wrong.
         MakePositionsSparse(m, BytesOf(std::array<std::uint16_t, 2>{2, 1}), 5123);
     },
     nullptr, "accessor 0: its sparse indices do not rise: 1 follows 2"},
    {"a sparse index twice",
     [](GltfModel& m) {
         // Equal neighbours are refused as well: the indices have to rise strictly.
         MakePositionsSparse(m, BytesOf(std::array<std::uint16_t, 2>{1, 1}), 5123);
     },
     nullptr, "accessor 0: its sparse indices do not rise: 1 follows 1"},
    {"sparse indices of floats",
     [](GltfModel& m) { MakePositionsSparse(m, BytesOf(std::array<float, 2>{1, 2}), 5126); },
     nullptr, "accessor 0: its sparse indices are of component type 5126"},
    // Lists that are not.
    {"buffers that are not a list",
     [](GltfModel& m) {
         // The lone buffer object takes the place of the list that held it, with its content
         // unchanged.
         const Json buffer = m.document["buffers"][0];
         m.document["buffers"] = buffer;
     },
     nullptr, "its buffers are {"},
    {"positions with no bounds",
     [](GltfModel& m) {
         // glTF requires both bounds for positions. This is the one entry marked as mended.
         m.document["accessors"][kPositions].erase("min");
         m.document["accessors"][kPositions].erase("max");
     },
     nullptr, "mesh \"Body\": accessor 0 (POSITION) has no min", true},
    {"bounds that are no numbers",
     [](GltfModel& m) { m.document["accessors"][kPositions]["min"] = {"low", 0, 0}; }, nullptr,
     "accessor 0: its min is [\"low\",0,0], where a list of numbers belongs"},
};

}  // namespace

// Writes a 12-byte header, then the JSON chunk, then the binary chunk, each chunk led by its
// length and name. Lengths are taken after padding, so they agree with the bytes that follow.
std::string GltfModel::Bytes() const {
    std::string json = base::DumpJson(document);
    // Rounds up to a multiple of 4, as from 101 to 104. Spaces are harmless after JSON, where
    // zeros would not be; the binary chunk is padded with zeros.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::string padded = binary;
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    // "BIN\0" is given its length of 4, because a string made from the bare literal would stop
    // before the zero.
    const std::string chunks =
        Word(json.size()) + "JSON" + json + Word(padded.size()) + std::string("BIN\0", 4) + padded;
    // The file's length includes the header itself: the magic, the version and this word, 12
    // bytes.
    return "glTF" + Word(2) + Word(chunks.size() + 12) + chunks;
}

// The JSON text refers to accessors 0 to 7 before they exist. The Add calls below must therefore
// run in the order of the Accessor enum, starting from the empty lists in the text.
GltfModel SmallModel() {
    GltfModel model{.document = base::ParseJson(R"({
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Body", "mesh": 0, "skin": 0, "children": [1]},
                  {"name": "Arm", "translation": [0, 1, 0]}],
        "meshes": [{"name": "Body", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 2,
                    "JOINTS_0": 3, "WEIGHTS_0": 4}, "indices": 1, "material": 0}]}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{}],
        "skins": [{"joints": [0, 1], "inverseBindMatrices": 5}],
        "animations": [{"name": "Wave", "samplers": [{"input": 6, "output": 7}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}],
        "accessors": [], "bufferViews": [], "buffers": [{}]})")};
    constexpr float kCorners[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0};
    constexpr std::uint16_t kCornerOrder[] = {0, 1, 2};
    constexpr float kUvsOfCorners[] = {0, 1, 1, 1, 0, 0};
    // All zeros: four joints for each of three vertices, each naming the skin's joint 0.
    constexpr std::uint8_t kJointsOfCorners[12] = {};
    // Each vertex gives its full weight to its first joint. Float 4 is the whole weight of vertex
    // 1, so clearing it leaves that vertex with none.
    constexpr float kWeightsOfCorners[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // The second matrix moves by (0, -1, 0), the inverse of the arm's translation of (0, 1, 0), so
    // the skin at rest is not bent.
    constexpr float kIdentities[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,
                                     1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    constexpr float kKeyTimes[] = {0, 0.5f, 1};
    // One quaternion per key time, as x, y, z, w: no turn, a quarter turn about y (0.7071068 is
    // the sine and cosine of 45 degrees), then no turn again.
    constexpr float kKeyTurns[] = {0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f, 0, 0, 0, 1};
    Add(model, BytesOf(kCorners), 5126, 3, "VEC3");
    // The smallest and largest of each coordinate over the three corners; they have to follow
    // kCorners when it changes.
    model.document["accessors"][kPositions].update({{"min", {-1, -1, 0}}, {"max", {1, 1, 0}}});
    Add(model, BytesOf(kCornerOrder), 5123, 3, "SCALAR");
    Add(model, BytesOf(kUvsOfCorners), 5126, 3, "VEC2");
    Add(model, BytesOf(kJointsOfCorners), 5121, 3, "VEC4");
    Add(model, BytesOf(kWeightsOfCorners), 5126, 3, "VEC4");
    Add(model, BytesOf(kIdentities), 5126, 2, "MAT4");
    Add(model, BytesOf(kKeyTimes), 5126, 3, "SCALAR");
    Add(model, BytesOf(kKeyTurns), 5126, 3, "VEC4");
    // The image has no bufferView until ReplacePicture sets it. That call comes last because it
    // also sets the buffer's byteLength, which has to count all the bytes added before.
    model.document["images"] = {{{"name", "Skin"}, {"mimeType", "image/png"}}};
    ReplacePicture(model, engine::Image(2, 2, {200, 120, 90, 255}).EncodePng());
    return model;
}

// The model is changed before packing, so its lengths still come out right; the file is changed
// after, so a false length is not put right again. Each call starts from a new small model, so
// faults never add up.
std::string GltfDamage::Bytes() const {
    GltfModel damaged = SmallModel();
    if (model) model(damaged);
    std::string bytes = damaged.Bytes();
    if (file) file(bytes);
    return bytes;
}

// The span looks into a static table, so callers may keep it.
std::span<const GltfDamage> GltfDamages() {
    return kDamages;
}

}  // namespace test

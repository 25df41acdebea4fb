#include "modeler/gltf/glb_parts.h"

#include <cstdint>
#include <cstring>

namespace modeler {
namespace {

using namespace base;

constexpr std::uint32_t kMagic = 0x46546C67, kJsonChunk = 0x4E4F534A, kBinaryChunk = 0x004E4942;
constexpr std::size_t kAlignment = 4;

std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) throw Error("it is cut short");
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

void AppendWord(std::string& bytes, std::uint32_t word) {
    bytes.append(reinterpret_cast<const char*>(&word), 4);
}

std::size_t Aligned(std::size_t size) {
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

std::size_t SizeAt(const Json& json, std::string_view key) {
    const Json& number = Member(json, key);
    if (number.is_null()) return 0;
    if (!number.is_number_unsigned()) throw Error("a buffer view's {} is no size", key);
    return number.get<std::size_t>();
}

}  // namespace

GlbParts GlbParts::Read(std::string_view bytes) {
    if (WordAt(bytes, 0) != kMagic) throw Error("it is not a binary glTF file");
    if (WordAt(bytes, 4) != 2) throw Error("it is not glTF 2.0");
    GlbParts parts;
    bool hasJson = false;
    for (std::size_t at = 12; at < bytes.size();) {
        const std::size_t length = WordAt(bytes, at), type = WordAt(bytes, at + 4);
        if (length > bytes.size() - at - 8) throw Error("it is cut short");
        const std::string_view chunk = bytes.substr(at + 8, length);
        if (type == kJsonChunk && !hasJson) {
            parts.document = ParseJson(chunk);
            hasJson = true;
        } else if (type == kBinaryChunk && parts.binary.empty()) {
            parts.binary = chunk;
        }
        at += 8 + length;
    }
    if (!hasJson || !parts.document.is_object()) throw Error("it has no glTF document");
    return parts;
}

std::string GlbParts::Bytes() {
    if (!binary.empty()) {
        Json& buffers = document["buffers"];
        if (!buffers.is_array() || buffers.empty()) buffers = Json::array({Json::object()});
        buffers[0]["byteLength"] = binary.size();
        buffers[0].erase("uri");
    }
    std::string json = DumpJson(document);
    json.resize(Aligned(json.size()), ' ');
    std::string chunks;
    AppendWord(chunks, json.size());
    AppendWord(chunks, kJsonChunk);
    chunks += json;
    if (!binary.empty()) {
        AppendWord(chunks, Aligned(binary.size()));
        AppendWord(chunks, kBinaryChunk);
        chunks += binary;
        chunks.resize(Aligned(chunks.size()), '\0');
    }
    std::string file;
    AppendWord(file, kMagic);
    AppendWord(file, 2);
    AppendWord(file, 12 + chunks.size());
    return file + chunks;
}

int GlbParts::AddView(std::string_view bytes) {
    binary.resize(Aligned(binary.size()), '\0');
    Json& views = document["bufferViews"];
    if (!views.is_array()) views = Json::array();
    views.push_back({{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes.size()}});
    binary += bytes;
    return static_cast<int>(views.size()) - 1;
}

std::string_view GlbParts::ViewBytes(int index) const {
    const Json& views = Member(document, "bufferViews");
    if (!views.is_array() || index < 0 || std::size_t(index) >= views.size()) {
        throw Error("there is no buffer view {}", index);
    }
    const Json& view = views[index];
    if (SizeAt(view, "buffer") != 0) throw Error("buffer view {} is not in the file", index);
    const std::size_t offset = SizeAt(view, "byteOffset"), length = SizeAt(view, "byteLength");
    if (offset > binary.size() || length > binary.size() - offset) {
        throw Error("buffer view {} runs past the end of its buffer", index);
    }
    return std::string_view(binary).substr(offset, length);
}

}  // namespace modeler

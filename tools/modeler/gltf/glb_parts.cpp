/*
 * Takes a binary glTF apart into document and buffer, adds, reads and drops buffer views, and puts
 * the file together again. AddView and AddVertexView only append, so view indices hold until
 * DropUnusedViews, which rebuilds the buffer and renumbers the references. What ViewBytes gives
 * points into `binary` and must not be used after a change to it. The byteLength of buffer 0 is
 * brought up to date only in Bytes.
 */
#include "modeler/gltf/glb_parts.h"

#include <cstdint>
#include <functional>

#include "engine/gltf/gltf_check.h"

namespace modeler {
namespace {

using namespace base;

constexpr std::uint32_t kMagic = 0x46546C67, kJsonChunk = 0x4E4F534A, kBinaryChunk = 0x004E4942;
constexpr std::size_t kAlignment = 4;

// Copies the word as it lies in memory, so the host must be little-endian, as the format is.
void AppendWord(std::string& bytes, std::uint32_t word) {
    bytes.append(reinterpret_cast<const char*>(&word), 4);
}

std::size_t Aligned(std::size_t size) {
    // Rounds up: 5 gives 8 / 4 * 4 = 8, while 8 gives 11 / 4 * 4 = 8 and stays.
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

/// Calls `visit` with every "bufferView" member below `json`, wherever an extension may keep one.
void ForEachViewReference(Json& json, const std::function<void(Json&)>& visit) {
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (key == "bufferView" && value.is_number_integer()) {
                visit(value);
            } else {
                ForEachViewReference(value, visit);
            }
        }
    } else if (json.is_array()) {
        for (Json& value : json) ForEachViewReference(value, visit);
    }
}

}  // namespace

GlbParts GlbParts::Read(std::string_view bytes) {
    // By the library's own reading, so that the two refuse the same in the same words.
    auto [document, binary] = engine::SplitGlb(bytes);
    return {.document = std::move(document), .binary = std::string(binary)};
}

std::string GlbParts::Bytes() {
    if (!binary.empty()) {
        Json& buffers = document["buffers"];
        if (!buffers.is_array() || buffers.empty()) buffers = Json::array({Json::object()});
        buffers[0]["byteLength"] = binary.size();
        // A buffer held in the file's binary chunk has no uri; one left here would point
        // elsewhere.
        buffers[0].erase("uri");
    }
    std::string json = DumpJson(document);
    // The format pads JSON with spaces and binary data with zeros, and a chunk's length includes
    // its padding.
    json.resize(Aligned(json.size()), ' ');
    std::string chunks;
    AppendWord(chunks, json.size());
    AppendWord(chunks, kJsonChunk);
    chunks += json;
    if (!binary.empty()) {
        AppendWord(chunks, Aligned(binary.size()));
        AppendWord(chunks, kBinaryChunk);
        chunks += binary;
        // What comes before the binary data is already a multiple of 4 long, so rounding up the
        // whole pads just that data.
        chunks.resize(Aligned(chunks.size()), '\0');
    }
    std::string file;
    AppendWord(file, kMagic);
    AppendWord(file, 2);
    // The length counts the 12 bytes of the header too: 18 bytes of JSON alone give 12 + 8 + 20 =
    // 40.
    AppendWord(file, 12 + chunks.size());
    return file + chunks;
}

int GlbParts::AddView(std::string_view bytes) {
    // Resizing may move the buffer, so `bytes` must not point into it. The padding also comes
    // before the offset is taken below.
    binary.resize(Aligned(binary.size()), '\0');
    Json& views = document["bufferViews"];
    if (!views.is_array()) views = Json::array();
    views.push_back({{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes.size()}});
    binary += bytes;
    return static_cast<int>(views.size()) - 1;
}

int GlbParts::AddVertexView(std::string_view bytes, std::size_t element) {
    const std::size_t stride = Aligned(element);
    if (element == 0 || stride == element) return AddView(bytes);
    // Spreads the elements out with zeros between: two of 6 bytes, 12 in all, become 16 with a
    // stride of 8.
    std::string spaced(bytes.size() / element * stride, '\0');
    for (std::size_t at = 0; at < bytes.size() / element; ++at) {
        bytes.substr(at * element, element).copy(spaced.data() + at * stride, element);
    }
    const int view = AddView(spaced);
    document["bufferViews"][view]["byteStride"] = stride;
    return view;
}

std::string_view GlbParts::ViewBytes(int index) const {
    const Json& views = Member(document, "bufferViews");
    if (!views.is_array() || index < 0 || std::size_t(index) >= views.size()) {
        throw Error("there is no buffer view {}", index);
    }
    const Json& view = views[index];
    std::size_t buffer = 0, offset = 0, length = 0;
    try {
        buffer = CountAt(view, "buffer");
        offset = CountAt(view, "byteOffset");
        length = CountAt(view, "byteLength");
    } catch (const Error& error) {
        throw Error("buffer view {}: {}", index, error.what());
    }
    if (buffer != 0) throw Error("buffer view {} is not in the file", index);
    // Compared by subtraction, since offset + length could overflow and seem to fit.
    if (offset > binary.size() || length > binary.size() - offset) {
        throw Error("buffer view {} runs past the end of its buffer", index);
    }
    return std::string_view(binary).substr(offset, length);
}

void GlbParts::DropUnusedViews() {
    if (!Member(document, "bufferViews").is_array()) return;
    Json& views = document["bufferViews"];
    // Holds -1 for a view that nothing names, 0 once a reference is found, and at last its new
    // index. If only view 1 of three is unnamed, {0, -1, 0} becomes {0, -1, 1}, and references to
    // 2 turn into 1.
    std::vector<int> renumbered(views.size(), -1);
    ForEachViewReference(document, [&](Json& reference) {
        const std::int64_t view = reference.get<std::int64_t>();
        if (view >= 0 && std::size_t(view) < renumbered.size()) renumbered[view] = 0;
    });
    if (std::ranges::find(renumbered, -1) == renumbered.end()) return;

    GlbParts kept{.document = Json::array()};
    for (std::size_t view = 0; view < views.size(); ++view) {
        if (renumbered[view] == -1) continue;
        Json placed = views[view];
        if (CountAt(placed, "buffer") == 0) {
            // Its own place in the new buffer, with the stride and target that it had.
            placed["byteOffset"] = Aligned(kept.binary.size());
            kept.binary.resize(Aligned(kept.binary.size()), '\0');
            // Reads from the old buffer, so `binary` is replaced only after this loop. Views that
            // overlapped get a copy each.
            kept.binary += ViewBytes(static_cast<int>(view));
        }
        renumbered[view] = static_cast<int>(kept.document.size());
        kept.document.push_back(std::move(placed));
    }
    ForEachViewReference(document, [&](Json& reference) {
        const std::int64_t view = reference.get<std::int64_t>();
        if (view >= 0 && std::size_t(view) < renumbered.size()) reference = renumbered[view];
    });
    binary = std::move(kept.binary);
    if (kept.document.empty()) {
        document.erase("bufferViews");
    } else {
        document["bufferViews"] = std::move(kept.document);
    }
}

std::size_t CountAt(const Json& json, std::string_view key) {
    const Json& number = Member(json, key);
    if (number.is_null()) return 0;
    // A number past the signed 64-bit range reads as negative here and is refused as well.
    if (!number.is_number_integer() || number.get<std::int64_t>() < 0) {
        throw Error("its {} is not a count", key);
    }
    return number.get<std::size_t>();
}

std::string NameOf(const Json& item, std::string_view kind, std::size_t index) {
    const std::string name = TextOf(Member(item, "name"));
    return name.empty() ? fmt::format("{} {}", kind, index) : fmt::format("{} \"{}\"", kind, name);
}

}  // namespace modeler

/*
 * Opens a binary glTF file held in memory and hands out its node names, buffer views, images and
 * accessors. Construction splits the bytes into chunks, checks the JSON, and only then lets
 * tinygltf parse the same bytes into the model that the other methods read. Accessors become plain
 * floats: dense elements first, then sparse patches, then a comparison with the stated bounds.
 * Images stay encoded until one is decoded on request. The checks throw Error, and callers further
 * out add the name or index of the item at fault.
 */
#include "engine/gltf/gltf_file.h"

#include "base/text.h"
#include "engine/gltf/element_reader.h"

namespace engine {
namespace {

constexpr std::size_t kFileHeader = 12, kChunkHeader = 8;
// The letters JSON, and BIN with a zero byte, read as little-endian words.
constexpr std::uint32_t kJsonChunk = 0x4E4F534A, kBinaryChunk = 0x004E4942;

/// What the importer knows how to read. The packer decodes KHR_draco_mesh_compression, so a model
/// that still needs it was not packed by it.
constexpr std::string_view kReadExtensions[] = {"KHR_materials_unlit", "KHR_mesh_quantization",
                                                "KHR_texture_transform"};

/// Before the parser, which would otherwise stumble over what an extension changed.
void CheckExtensions(const Json& document) {
    // Only what the file requires is refused: an extension that it merely uses is not looked at,
    // and a file without this list passes.
    const Json required = Member(document, "extensionsRequired");
    if (!required.is_array()) return;
    for (const Json& extension : required) {
        const std::string name = TextOf(extension);
        if (std::ranges::find(kReadExtensions, name) != std::end(kReadExtensions)) continue;
        if (name == "KHR_draco_mesh_compression") {
            throw Error("it needs the extension {}, which diorama-pack decodes: pack it", name);
        }
        throw Error("it needs the extension {}, which is not supported", name);
    }
}

/// The parser takes a negative offset, stride or length for none at all.
void CheckByteCounts(const Json& document) {
    const auto check = [](const Json& object, std::string_view what, std::size_t index) {
        for (const char* key : {"byteOffset", "byteStride", "byteLength"}) {
            // An absent count passes as null, but -4 or 12.0 is refused.
            const Json& value = Member(object, key);
            if (!value.is_null() && !value.is_number_unsigned()) {
                throw Error("{} {}: its {} is not a number of bytes", what, index, key);
            }
        }
    };
    const Json& accessors = Member(document, "accessors");
    for (std::size_t index = 0; accessors.is_array() && index < accessors.size(); ++index) {
        check(accessors[index], "accessor", index);
        const Json& sparse = Member(accessors[index], "sparse");
        check(Member(sparse, "indices"), "accessor", index);
        check(Member(sparse, "values"), "accessor", index);
    }
    const Json& views = Member(document, "bufferViews");
    for (std::size_t index = 0; views.is_array() && index < views.size(); ++index) {
        check(views[index], "buffer view", index);
    }
    const Json& buffers = Member(document, "buffers");
    for (std::size_t index = 0; buffers.is_array() && index < buffers.size(); ++index) {
        check(buffers[index], "buffer", index);
        // The constructor reads this length without another test, so its presence has to be
        // settled here.
        if (!buffers[index].contains("byteLength")) {
            throw Error("buffer {} gives no byteLength, which glTF asks for", index);
        }
    }
}

std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t word = 0;
    bytes.substr(offset, sizeof word).copy(reinterpret_cast<char*>(&word), sizeof word);
    return word;
}

/// The parser trusts the lengths that the file gives too far, and nests as deep as the text does.
Json CheckChunks(std::string_view bytes, const GltfRules& rules) {
    // The split comes first, as the rest needs the JSON. Extensions come before the document's own
    // checks, so that a Draco model is told to be packed rather than refused for its structure.
    auto [document, binary] = SplitGlb(bytes);
    CheckExtensions(document);
    CheckByteCounts(document);
    CheckGltfDocument(document, rules);
    // The first buffer, if it names no file, is the binary chunk.
    const Json& buffers = Member(document, "buffers");
    if (buffers.is_array() && !buffers.empty() && !buffers[0].contains("uri")) {
        const Json& length = Member(buffers[0], "byteLength");
        // The chunk may be longer than the buffer, as it is padded to four bytes: 101 bytes lie in
        // a chunk of 104. Without a binary chunk there are 0 bytes, so a length above 0 fails.
        if (!length.is_number_unsigned() || length.get<std::size_t>() > binary.size()) {
            throw Error(
                "buffer 0 is shorter than its byteLength: it has {} bytes, where it says {}",
                binary.size(), DumpJson(length));
        }
    }
    return document;
}

/// Images are decoded when they are used. The bytes of one in a buffer view are not yet checked.
bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    // An image from a data URI exists only in the bytes that the parser passes here, so they are
    // copied, still encoded. One in a buffer view stays where it is, and ImageBytes finds it
    // there.
    if (image->bufferView == -1) image->image.assign(bytes, bytes + size);
    return true;
}

/// What a normalised integer of the type reads as, as the accessor's numbers are read.
double Normalized(double stored, int component) {
    const auto largest = [component]() -> double {
        switch (component) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return 127;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 255;
            case TINYGLTF_COMPONENT_TYPE_SHORT: return 32767;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 65535;
            default: return 1;
        }
    }();
    // Signed types reach one step further below zero: a byte of -128 gives -1.008, which is
    // clamped to -1.
    return std::max(stored / largest, -1.0);
}

/// An accessor's `min` and `max` must be those of its values; they are written as decimals, so
/// they may differ in their last digits.
void CheckBounds(const tinygltf::Accessor& accessor, int width, std::span<const float> numbers) {
    const auto check = [&](const std::vector<double>& given, std::string_view which, auto&& beats) {
        if (given.empty()) return;
        if (std::ssize(given) != width)
            throw Error("its {} does not have {} numbers", which, width);
        for (int part = 0; part < width; ++part) {
            // The file states these bounds as stored integers: a normalised byte's max of 127 must
            // be compared as 1.
            const double bound =
                accessor.normalized ? Normalized(given[part], accessor.componentType) : given[part];
            float actual = numbers[part];
            // With three numbers an element, part 1 reads 1, 4, 7 and so on. There is at least one
            // element, as ReadNumbers refuses an empty accessor before it gets here.
            for (std::size_t at = part; at < numbers.size(); at += width) {
                if (beats(numbers[at], actual)) actual = numbers[at];
            }
            // The tolerance is 0.00001 up to a magnitude of 1 and grows in proportion beyond it:
            // 0.02 at 2000.
            if (std::abs(bound - actual) > 1e-5 * std::max(1.0, std::abs(double(actual)))) {
                throw Error("its {} says {} where its values give {}", which, given[part], actual);
            }
        }
    };
    check(accessor.minValues, "min", std::less<float>());
    check(accessor.maxValues, "max", std::greater<float>());
}

}  // namespace

GlbChunks SplitGlb(std::string_view bytes) {
    // These 20 bytes hold the file's header and the first chunk's, and make the loop below run at
    // least once, so the document is set whenever this returns.
    if (!bytes.starts_with("glTF") || bytes.size() < kFileHeader + kChunkHeader) {
        throw Error("it is not a binary glTF file");
    }
    if (const std::uint32_t version = WordAt(bytes, 4); version != 2) {
        throw Error("it is not glTF 2.0: its header says version {}", version);
    }
    if (const std::uint32_t length = WordAt(bytes, 8); length != bytes.size()) {
        throw Error("{}its header says it has {} bytes, where the file has {}",
                    length > bytes.size() ? "it is cut short: " : "", length, bytes.size());
    }
    bytes.remove_prefix(kFileHeader);
    GlbChunks chunks;
    for (int chunk = 0; !bytes.empty(); ++chunk) {
        const std::uint32_t length = WordAt(bytes, 0), type = WordAt(bytes, 4);
        if (bytes.size() < kChunkHeader || length > bytes.size() - kChunkHeader) {
            throw Error("it is cut short: chunk {} runs past the end of the file", chunk);
        }
        const std::string_view data = bytes.substr(kChunkHeader, length);
        if (chunk == 0) {
            if (type != kJsonChunk) throw Error("its first chunk is not its JSON");
            chunks.document = ParseJson(data);
            if (!chunks.document.is_object()) throw Error("it has no glTF document");
        } else if (chunk == 1 && type == kBinaryChunk) {
            chunks.binary = data;
        }
        bytes.remove_prefix(kChunkHeader + length);
    }
    return chunks;
}

GltfFile::GltfFile(std::string_view bytes, const GltfRules& rules) {
    const Json document = CheckChunks(bytes, rules);
    tinygltf::TinyGLTF parser;
    parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
    // Replaces the parser's own decoding, so opening a file decodes no pictures and ImageBytes can
    // return them as they were stored.
    parser.SetImageLoader(KeepImage, nullptr);
    parser.SetFsCallbacks({});
    std::string problem, warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!parser.LoadBinaryFromMemory(&model_, &problem, &warning, data, bytes.size())) {
        throw Error("it is not valid glTF: {}", Trim(problem));
    }
    // That of a data URI, once decoded, too.
    const Json& buffers = Member(document, "buffers");
    for (std::size_t index = 0;
         buffers.is_array() && index < buffers.size() && index < model_.buffers.size(); ++index) {
        const std::size_t given = Member(buffers[index], "byteLength").get<std::size_t>();
        if (model_.buffers[index].data.size() < given) {
            throw Error(
                "buffer {} is shorter than its byteLength: it has {} bytes, where it says {}",
                index, model_.buffers[index].data.size(), given);
        }
    }
}

std::string GltfFile::NodeName(int node) const {
    const std::string& name = Indexed(model_.nodes, node, "node").name;
    return name.empty() ? fmt::format("Node{}", node) : name;
}

std::span<const std::uint8_t> GltfFile::View(int index) const {
    const tinygltf::BufferView& view = Indexed(model_.bufferViews, index, "buffer view");
    const std::span bytes = Indexed(model_.buffers, view.buffer, "buffer").data;
    // The offset is compared first so that the subtraction cannot wrap: in 100 bytes, offset 90
    // leaves 10, and a length of 20 is refused. The span points into the model, so it must not
    // outlive this object.
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset) {
        throw Error("buffer view {} runs past the end of its buffer", index);
    }
    return bytes.subspan(view.byteOffset, view.byteLength);
}

std::string_view GltfFile::ImageBytes(int index) const {
    const tinygltf::Image& image = Indexed(model_.images, index, "image");
    // KeepImage filled the image only if it has no buffer view; otherwise the bytes are read from
    // the view. The result points into the model in both cases.
    const auto bytes = image.bufferView == -1 ? std::span(image.image) : View(image.bufferView);
    if (bytes.empty()) throw Error("image {} is not inside the file", index);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Image GltfFile::DecodeImage(int index) const {
    const std::string_view bytes = ImageBytes(index);
    try {
        return Image::Decode(bytes, PngGamma::Ignored);
    } catch (const Error& error) {
        throw Error("{}: {}", GltfItemName("image", index, model_.images[index].name),
                    error.what());
    }
}

int GltfFile::WidthOf(int accessor) const {
    return tinygltf::GetNumComponentsInType(Indexed(model_.accessors, accessor, "accessor").type);
}

std::vector<float> GltfFile::ReadNumbers(int index, int width) const {
    const tinygltf::Accessor& accessor = Indexed(model_.accessors, index, "accessor");
    try {
        if (WidthOf(index) != width) throw Error("expected {} numbers an element", width);
        if (accessor.count == 0) throw Error("it is empty");
        // Dividing what is left avoids an overflow in count * width. An accessor with no buffer
        // view may claim a large count without a byte behind it, so the file's size alone would
        // not limit the allocation.
        if (accessor.count > numbersLeft_ / width) throw Error("it is too large");
        // What is left carries over from call to call, so reading one accessor twice counts twice.
        numbersLeft_ -= accessor.count * width;

        // Starts as zeros, which is what glTF gives an accessor with no buffer view, before its
        // sparse values go in.
        std::vector<float> numbers(accessor.count * width);
        if (accessor.bufferView != -1) {
            const auto bytes = View(accessor.bufferView);
            const std::size_t stride = model_.bufferViews[accessor.bufferView].byteStride;
            const int size = width * tinygltf::GetComponentSizeInBytes(accessor.componentType);
            // A stride of 0 means packed. Otherwise three floats, 12 bytes, cannot lie 8 apart, as
            // they would overlap.
            if (size > 0 && stride != 0 && stride < std::size_t(size)) {
                throw Error("its elements of {} bytes lie {} bytes apart", size, stride);
            }
            ReadElements(bytes,
                         {ElementLayout::Component(accessor.componentType), width,
                          accessor.normalized, accessor.byteOffset, stride},
                         numbers);
        }
        if (accessor.sparse.isSparse) Patch(accessor, width, numbers);
        // Comes after the patches, since min and max describe the values with the sparse ones in
        // place.
        CheckBounds(accessor, width, numbers);
        return numbers;
    } catch (const Error& error) {
        throw Error("accessor {}: {}", index, error.what());
    }
}

void GltfFile::Patch(const tinygltf::Accessor& accessor, int width,
                     std::span<float> numbers) const {
    const auto& [count, isSparse, indices, values] = accessor.sparse;
    // Comes before the vectors are sized by the count. A negative count becomes a huge unsigned
    // one and is refused here too.
    if (std::size_t(count) > accessor.count) throw Error("it has too many sparse values");
    if (indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        throw Error("its sparse indices are of component type {}: they must be unsigned integers",
                    indices.componentType);
    }
    std::vector<float> places(count), patches(count * width);
    ReadElements(View(indices.bufferView),
                 {.component = ElementLayout::Component(indices.componentType),
                  .offset = std::size_t(indices.byteOffset)},
                 places);
    ReadElements(View(values.bufferView),
                 {ElementLayout::Component(accessor.componentType), width, accessor.normalized,
                  std::size_t(values.byteOffset)},
                 patches);
    for (int patch = 0; patch < count; ++patch) {
        const std::size_t place = CheckedIndex(places[patch], accessor.count, "element");
        // glTF lists them rising, so that each element is patched once.
        if (patch > 0 && places[patch] <= places[patch - 1]) {
            throw Error("its sparse indices do not rise: {} follows {}", places[patch],
                        places[patch - 1]);
        }
        // With a width of 3, patch 2 aimed at element 5 copies patches 6 to 8 over numbers 15 to
        // 17.
        std::copy_n(&patches[patch * width], width, &numbers[place * width]);
    }
}

std::string GltfItemName(std::string_view kind, int index, const std::string& name) {
    return name.empty() ? fmt::format("{} {}", kind, index) : fmt::format("{} \"{}\"", kind, name);
}

std::uint32_t CheckedIndex(float number, std::size_t count, std::string_view what) {
    // The count itself is out of range: with 4 elements, 3 passes and 4 does not. The test has to
    // precede the cast, as converting a float that the integer cannot hold is undefined.
    if (number < 0 || number >= double(count)) throw Error("there is no {} {}", what, number);
    return static_cast<std::uint32_t>(number);
}

Vector4 VectorOr(const std::vector<double>& list, Vector4 vector) {
    if (list.size() > 4) throw Error("a vector has {} numbers", list.size());
    // Numbers that the list lacks keep their defaults: 0.5, 0.25 over 1, 1, 1, 1 gives 0.5, 0.25,
    // 1, 1.
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (std::abs(list[index]) > 1e18) throw Error("a number is out of range");
        vector[index] = list[index];
    }
    return vector;
}

Matrix4 LeftHanded(const Matrix4& matrix) {
    // The mirror is its own inverse, so a factor on each side restates the matrix in mirrored
    // axes. A translation of 3, 4, 5 becomes -3, 4, 5, while a plain scale is unchanged; one
    // factor alone would turn the geometry inside out.
    const Matrix4 mirror = ComposeMatrix({}, {}, {-1, 1, 1});
    return mirror * matrix * mirror;
}

}  // namespace engine

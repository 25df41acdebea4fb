/*
 * Joins a JSON glTF and what its URIs name into one GlbParts: the buffers are laid in a single run
 * of bytes, the buffer views are shifted to match, and the pictures are then added as views of
 * their own. Buffers and pictures both go through ReadUri, which decodes a data URI itself or
 * hands the caller's reader a path that FileOf has checked. SideFilesOf resolves paths by the same
 * FileOf but reads nothing, and passes over a URI that is refused.
 */
#include "modeler/gltf/side_files.h"

#include "base/digest.h"
#include "modeler/gltf/images.h"

namespace modeler {
namespace {

using namespace base;

// Gives -1 for a character that is no hexadecimal digit, which PercentDecoded turns into an error.
int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view uri) {
    std::string decoded;
    for (std::size_t at = 0; at < uri.size(); ++at) {
        if (uri[at] == '%') {
            // An escape needs two characters after its sign, so one cut short by the end is
            // refused: "%4" throws, while "%20" gives 2 * 16 + 0 = 32, a space.
            const int high = at + 2 < uri.size() ? HexDigit(uri[at + 1]) : -1;
            const int low = at + 2 < uri.size() ? HexDigit(uri[at + 2]) : -1;
            if (high < 0 || low < 0) throw Error("\"{}\" is not a valid URI", uri);
            decoded += static_cast<char>(high * 16 + low);
            at += 2;
        } else {
            decoded += uri[at];
        }
    }
    return decoded;
}

/// The bytes that a URI names, and the media type that a data URI gives, if it does.
struct Named {
    std::string bytes;
    std::string mediaType;
};

/// The path below the document's folder that a URI names, which is not a data URI.
Path FileOf(const Path& document, std::string_view uri) {
    // Decoded before it is normalised, so that an escaped ".." counts as one. "a/../b.bin" folds
    // to "b.bin" and passes; "a/../../b.bin" folds to "../b.bin" and is refused for its first
    // part.
    const Path relative = Path(PercentDecoded(uri)).lexically_normal();
    if (uri.find(':') != std::string_view::npos || relative.is_absolute() || relative.empty() ||
        *relative.begin() == "..") {
        throw Error("\"{}\" is not a file beside it: a URI may only name one below its folder",
                    uri);
    }
    return document.parent_path() / relative;
}

Named ReadUri(const Path& document, std::string_view uri, const FileReader& read) {
    if (uri.starts_with("data:")) {
        const std::size_t comma = uri.find(',');
        // Without a comma the count is huge and substr clamps it to the end; the check below then
        // throws.
        const std::string_view header = uri.substr(5, comma - 5);
        if (comma == std::string_view::npos || !header.ends_with(";base64")) {
            throw Error("a data URI is not in Base64");
        }
        // A header "image/png;base64" gives the type "image/png"; a bare ";base64" leaves it
        // empty, and the caller falls back on other sources.
        return {DecodeBase64(uri.substr(comma + 1)),
                std::string(header.substr(0, header.find(';')))};
    }
    return {read(FileOf(document, uri)), {}};
}

}  // namespace

GlbParts ReadGltfWithSideFiles(const Path& file, const FileReader& read) {
    GlbParts parts{.document = ParseJson(read(file))};
    Json& document = parts.document;
    if (!document.is_object()) throw Error("it is no glTF document");

    // Each buffer is laid after the one before; the views then point into the whole.
    std::vector<std::size_t> starts;
    const Json buffers = Member(document, "buffers");
    for (std::size_t index = 0; index < buffers.size(); ++index) {
        const Json& buffer = buffers[index];
        const std::string uri = TextOf(Member(buffer, "uri"));
        if (uri.empty()) throw Error("buffer {} has no URI", index);
        std::string bytes = ReadUri(file, uri, read).bytes;
        const Json& length = Member(buffer, "byteLength");
        if (!length.is_number_unsigned() || length.get<std::size_t>() > bytes.size()) {
            throw Error("buffer {} is shorter than its byteLength", index);
        }
        // The check above rules out a longer byteLength, so this only drops bytes past the
        // declared length.
        bytes.resize(length.get<std::size_t>());
        // Rounds the start of each buffer up to a multiple of 8. Buffers of 5 and 12 bytes start
        // at 0 and 8, and the whole is 20 long.
        parts.binary.resize((parts.binary.size() + 7) / 8 * 8, '\0');
        starts.push_back(parts.binary.size());
        parts.binary += bytes;
    }
    if (document.contains("bufferViews")) {
        for (Json& view : document["bufferViews"]) {
            const Json& buffer = Member(view, "buffer");
            if (!buffer.is_number_unsigned() || buffer.get<std::size_t>() >= starts.size()) {
                throw Error("a buffer view names no buffer");
            }
            const std::size_t offset = view.value("byteOffset", std::size_t{0});
            // With the second buffer starting at 8, a view at offset 4 in it moves to 12. The
            // index is read through a reference into the view, so this must come before "buffer"
            // is overwritten.
            view["byteOffset"] = starts[buffer.get<std::size_t>()] + offset;
            view["buffer"] = std::size_t{0};
        }
    }
    document["buffers"] = Json::array({{{"byteLength", parts.binary.size()}}});

    if (document.contains("images")) {
        for (std::size_t index = 0; index < document["images"].size(); ++index) {
            Json& image = document["images"][index];
            const std::string uri = TextOf(Member(image, "uri"));
            // A picture without a URI is left as it is; if it lies in a buffer view, that view was
            // moved above.
            if (uri.empty()) continue;
            Named named = ReadUri(file, uri, read);
            const std::string type = MediaTypeOf(named.bytes);
            if (type.empty()) throw Error("image {}, \"{}\", is neither PNG nor JPEG", index, uri);
            // In glTF an image has either a URI or a buffer view, so the one goes as the other is
            // set.
            image.erase("uri");
            // What the source says it is, which the packer mends with a warning if it lies.
            if (!named.mediaType.empty()) image["mimeType"] = named.mediaType;
            // The type inside a data URI wins, then the image's own mimeType, and the type found
            // from the bytes serves only where neither is given.
            if (!image.contains("mimeType")) image["mimeType"] = type;
            image["bufferView"] = parts.AddView(named.bytes);
        }
    }
    return parts;
}

std::vector<Path> SideFilesOf(const Path& file, std::string_view text) {
    std::vector<Path> named;
    const std::optional<Json> document = TryParseJson(text);
    if (!document) return named;
    for (const char* list : {"buffers", "images"}) {
        for (const Json& item : Member(*document, list)) {
            const std::string uri = TextOf(Member(item, "uri"));
            if (uri.empty() || uri.starts_with("data:")) continue;
            // Caught for each item, so that one refused URI does not lose the paths of the others.
            try {
                named.push_back(FileOf(file, uri));
            } catch (const Error&) {
                // Its preparation refuses it.
            }
        }
    }
    return named;
}

}  // namespace modeler

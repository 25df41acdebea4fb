/*
 * Tells PNG and JPEG pictures by their first bytes, and sets the mimeType of images in the file's
 * own buffer to match, with a warning for each one changed.
 */
#include "modeler/gltf/images.h"

namespace modeler {

using namespace base;

// Other formats give an empty string, on which MendImageTypes leaves the image as it is.
std::string MediaTypeOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return "image/png";
    if (bytes.starts_with("\xFF\xD8")) return "image/jpeg";
    return {};
}

void MendImageTypes(GlbParts& parts, std::vector<std::string>& warnings) {
    // Tested before the list is taken by [], which would add an empty member to a document without
    // images.
    if (!Member(parts.document, "images").is_array()) return;
    Json& images = parts.document["images"];
    const Json& views = Member(parts.document, "bufferViews");
    for (std::size_t index = 0; index < images.size(); ++index) {
        Json& image = images[index];
        const Json& view = Member(image, "bufferView");
        // Only the file's own buffer holds pictures that the library reads.
        if (!view.is_number_integer() || view.get<std::int64_t>() < 0 ||
            CountAt(views[view.get<std::size_t>()], "buffer") != 0) {
            continue;
        }
        const std::string type = MediaTypeOf(parts.ViewBytes(view.get<int>()));
        const Json& given = Member(image, "mimeType");
        if (type.empty() || given == type) continue;
        const std::string name = NameOf(image, "image", index);
        warnings.push_back(
            given.is_null()
                ? fmt::format("{}: it gives no mimeType, which glTF asks of a picture in a "
                              "buffer view: it is marked {}",
                              name, type)
                : fmt::format("{}: it says it is {}, but it is {}: it is marked so", name,
                              TextOf(given).empty() ? DumpJson(given) : TextOf(given), type));
        // Set after the warning, because `given` may refer to this very member and the message
        // quotes its old value.
        image["mimeType"] = type;
    }
}

}  // namespace modeler

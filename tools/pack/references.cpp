/*
 * Walks a JSON document depth first and keeps the place of the current value as a text, which
 * grows on the way in and is cut back on the way out. Strings that look like paths or addresses
 * are noted with that place, and paths are rewritten in the document itself.
 */
#include "pack/references.h"

namespace pack {
namespace {

class Resolver {
public:
    Resolver(std::string_view path, const Rules& rules) : path_(path), rules_(rules) {}

    void Walk(Json& json) {
        // Each append below is undone by cutting back to this length. For {"a": {"b":
        // ["./x.png"]}} the place reads "a", "a.b" and then "a.b[0]".
        const std::size_t depth = place_.size();
        if (json.is_string()) {
            Resolve(json.get_ref<std::string&>());
        } else if (json.is_object()) {
            for (auto& [key, value] : json.get_ref<Json::object_t&>()) {
                place_.append(depth == 0 ? "" : ".").append(key);
                Walk(value);
                place_.resize(depth);
            }
        } else if (json.is_array()) {
            for (std::size_t index = 0; index < json.size(); ++index) {
                // A number cannot name an asset, so long arrays of them cost no formatting of
                // places.
                if (json[index].is_number()) continue;
                place_ += fmt::format("[{}]", index);
                Walk(json[index]);
                place_.resize(depth);
            }
        }
    }

    std::vector<Reference> found;

private:
    void Resolve(std::string& text) {
        const bool isPath =
            text.starts_with("./") || text.starts_with("../") || text.starts_with("~/");
        if (!isPath && !text.starts_with("Assets/")) return;

        // "#" starts the name of a part. An address with no extension may well be a folder's.
        std::string file = text.substr(0, text.find('#'));
        if (file.ends_with('/') || (!isPath && !Path(file).has_extension())) return;

        const std::string place = fmt::format("{}: {}", path_, place_);
        if (isPath) {
            const std::size_t length = file.size();
            try {
                file = rules_.Place(ResolvePath(path_, file)).address;
            } catch (const Error& error) {
                throw Error("{}: {}", place, error.what());
            }
            // Replaces just the part before "#": "../a.glb#Seat" keeps its "#Seat", while the
            // reference below names the file alone.
            text.replace(0, length, file);
        }
        found.push_back({file, place});
    }

    // Both are borrowed, so the path and the rules must outlive the resolver.
    std::string_view path_;
    const Rules& rules_;
    std::string place_;
};

}  // namespace

std::vector<Reference> ResolveReferences(Json& document, std::string_view path,
                                         const Rules& rules) {
    Resolver resolver(path, rules);
    resolver.Walk(document);
    return std::move(resolver.found);
}

}  // namespace pack

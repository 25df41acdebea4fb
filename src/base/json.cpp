/*
 * Parses and prints JSON and reads values out of a tree without throwing on absent keys. ParseJson
 * feeds the library's parser into BoundedBuilder, and both the library's errors and the depth
 * limit surface as JsonError.
 */
#include "base/json.h"

#include <array>
#include <charconv>

namespace base {
namespace {

/// The library's tree builder, with a bound on nesting.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    // These hide the base's methods rather than override them, which works because sax_parse is
    // given the builder's own type.
    bool start_object(std::size_t size) { return Enter(), json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Enter(), json_sax_dom_parser::start_array(size); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }

private:
    void Enter() {
        // Level 128 is accepted and level 129 throws. ParseJson lets this JsonError through, as it
        // is no Json::exception.
        if (++depth_ <= kMaxJsonDepth) return;
        throw JsonError(fmt::format("nested more than {} deep", kMaxJsonDepth));
    }

    int depth_ = 0;
};

}  // namespace

JsonError::JsonError(const std::string& problem, const std::string& path)
    : Error(path.empty() ? problem : path + ": " + problem), problem_(problem), path_(path) {}

// Built from problem_, not what(), so the path is not prefixed twice. Path "name" within "[2]"
// gives "[2].name", and that within "seats" gives "seats[2].name".
JsonError JsonError::Within(std::string_view step) const {
    const bool dotted = !path_.empty() && !path_.starts_with('[');
    return JsonError(problem_, fmt::format("{}{}{}", step, dotted ? "." : "", path_));
}

Json ParseJson(std::string_view text) {
    try {
        Json json;
        BoundedBuilder builder(json);
        Json::sax_parse(text.data(), text.data() + text.size(), &builder,
                        Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
        return json;
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();  // "[json.exception.<id>] <problem>"
        throw JsonError(std::string(message.substr(message.find("] ") + 2)));
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    try {
        // The text "null" gives an optional that holds a null tree, not an empty optional.
        return std::optional<Json>(std::in_place, ParseJson(text));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// The result refers into `json`, or to a null that outlives it, so lookups can be chained through
// absent keys. It must not be kept longer than the tree.
const Json& Member(const Json& json, std::string_view key) {
    static const Json null;
    if (!json.is_object()) return null;
    for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) {
        if (name == key) return value;
    }
    return null;
}

std::string TextOf(const Json& json) {
    if (json.is_string()) return json.get_ref<const std::string&>();
    return json.is_null() ? std::string() : DumpJson(json);
}

// Widening 0.1f directly would expose its binary error. Printing the shortest text, "0.1", and
// reading that as a double gives the nearest double to 0.1.
Json JsonFloat(float value) {
    std::array<char, 32> text;
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double widened = value;
    std::from_chars(text.data(), end, widened);
    return widened;
}

}  // namespace base

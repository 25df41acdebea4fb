/*
 * Holds the JSON helpers that the other code here builds on: lenient lookup, text output, file
 * reading and pattern matching. Matches walks the value and the pattern together, using Member for
 * keys that may be absent and MatchesText for strings. It goes by the pattern, so extra keys in
 * the value do no harm.
 */
#include "host/peer/json.h"

#include <fstream>
#include <sstream>

namespace host {
namespace {

bool MatchesText(std::string_view text, std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (star == pattern.npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    // What the prefix used up is removed, so "ab" does not match "ab*b".
    text.remove_prefix(star);
    while (true) {
        pattern.remove_prefix(star + 1);
        star = pattern.find('*');
        if (star == pattern.npos) return text.ends_with(pattern);
        // Taking the earliest match leaves the most text for the rest. For "aXbYc" and "a*b*c",
        // "b" is found at 1 in "XbYc", which leaves "Yc" to end with "c".
        const std::size_t found = text.find(pattern.substr(0, star));
        if (found == text.npos) return false;
        text.remove_prefix(found + star);
    }
}

}  // namespace

const Json& Member(const Json& json, std::string_view key) {
    // It is static because the caller gets a reference, which must outlive this call.
    static const Json null;
    const auto found = json.find(key);
    return found == json.end() ? null : *found;
}

std::string Text(const Json& json) {
    if (json.is_null()) return {};
    return json.is_string() ? json.get<std::string>() : Dump(json);
}

std::string Text(const Json& json, std::string_view key) {
    return Text(Member(json, key));
}

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string ReadFile(const Path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream || is_directory(file)) throw std::runtime_error(file.string() + ": cannot be read");
    return (std::ostringstream() << stream.rdbuf()).str();
}

bool Matches(const Json& value, const Json& pattern) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (pattern.is_string()) return MatchesText(text, pattern.get_ref<const std::string&>());
        if (!pattern.is_structured()) return false;
        // Text that is no JSON gives a discarded value, which is not structured, so it simply does
        // not match.
        const Json held = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        return held.is_structured() && Matches(held, pattern);
    }
    if (value.is_object() && pattern.is_object()) {
        for (const auto& [key, wanted] : pattern.items()) {
            if (!Matches(Member(value, key), wanted)) return false;
        }
        return true;
    }
    if (value.is_array() && pattern.is_array()) {
        return std::equal(value.begin(), value.end(), pattern.begin(), pattern.end(), Matches);
    }
    // "*" accepts a value of any kind but null, so as the pattern for a key it demands that the
    // key is there.
    return value == pattern || (pattern == "*" && !value.is_null());
}

}  // namespace host

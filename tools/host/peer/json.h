#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace host {

using Json = nlohmann::ordered_json;
using Path = std::filesystem::path;

/// The value under `key`, or null if there is none or `json` is no object.
const Json& Member(const Json& json, std::string_view key);

/// A string's content; nothing for null; and for all else its compact text.
std::string Text(const Json& json);
std::string Text(const Json& json, std::string_view key);

/// Compact text. Malformed UTF-8 is written as U+FFFD.
std::string Dump(const Json& json);

/// The whole file. Throws std::runtime_error, naming it, if it cannot be read.
std::string ReadFile(const Path& file);

/// Whether `value` has all that `pattern` asks for: an object at least the pattern's keys, a list
/// the same items, and a string the same text, in which `*` stands for anything. Null also matches
/// an absent key, and an object or a list also matches a string that holds such JSON.
bool Matches(const Json& value, const Json& pattern);

}  // namespace host

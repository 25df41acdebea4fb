#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace base {

/// A JSON tree whose objects keep their keys in order.
///
/// Two traps: `Json x{other}` makes an array, so write `Json x = other`; and `[]` on a const tree
/// must not be given an absent key, so read outside data with `Member`.
using Json = nlohmann::ordered_json;

/// Text that is not JSON, or a value that does not fit its record. The message names the place.
class JsonError : public Error {
public:
    explicit JsonError(const std::string& problem, const std::string& path = {});

    /// The same fault as seen from one level up; `step` is a key, or an index in brackets.
    JsonError Within(std::string_view step) const;

private:
    std::string problem_;
    std::string path_;
};

/// Deeper text is refused, so that no walk over a tree can run out of stack.
inline constexpr int kMaxJsonDepth = 128;

/// Comments are allowed. Throws JsonError, with the line and column.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);

/// Compact, or indented by `indent` spaces. Malformed UTF-8 is written as U+FFFD.
std::string DumpJson(const Json& json, int indent = -1);

/// The value under `key`, or null if there is none or `json` is no object.
const Json& Member(const Json& json, std::string_view key);

/// A string's content, unquoted; nothing for null; and for all else its compact text.
std::string TextOf(const Json& json);

/// The number that is written as the float's shortest form: 0.1, not 0.10000000149.
Json JsonFloat(float value);

}  // namespace base

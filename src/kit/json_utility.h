#pragma once

#include "base/record.h"

namespace diorama {

/// JSON text as the modules exchange it with the host: without null, zero and false members.
class JsonUtility {
public:
    /// An absent value is "{}".
    template <class T>
    static std::string Object2Json(const T& value) {
        const Json json = ToJson(value, JsonMode::OmitDefaults);
        return json.is_null() ? "{}" : DumpJson(json);
    }

    /// Throws JsonError.
    template <class T>
    static T Json2Object(std::string_view json) {
        return FromJsonText<T>(json);
    }

    /// The items are written whole, defaults included.
    template <class T>
    static std::string ToJsonArray(const std::vector<T>& list) {
        return ToJsonText(list);
    }

    /// An indented copy, for logs. The text is not parsed, so it need not be well formed.
    static std::string JsonStringFormat(std::string_view sourceJson);
};

/// JSON text with every member, nulls included.
class SerializeHelper {
public:
    /// None if the value cannot be written.
    template <class T>
    static std::optional<std::string> Serialize2Str(const T& value) {
        try {
            return ToJsonText(value);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    /// Throws JsonError.
    template <class T>
    static T Deserialize(std::string_view text) {
        return FromJsonText<T>(text);
    }

    /// For stored bytes, which may be damaged: `fallback` unless they read as a `T`.
    template <class T>
    static T DeserializeOr(std::string_view bytes, T fallback = T()) {
        try {
            return FromJsonText<T>(bytes);
        } catch (const std::exception&) {
            return fallback;
        }
    }
};

}  // namespace diorama

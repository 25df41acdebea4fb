#pragma once

#include <string_view>

#include "base/record.h"

namespace diorama {

/// A parameter that is sent as JSON: a Json, a literal such as `{{"space_id", id}}`, a text, or
/// anything that ToJson writes, such as a record. `{}` is null.
struct JsonPayload {
    JsonPayload() = default;
    JsonPayload(Json value) : json(std::move(value)) {}
    JsonPayload(Json::initializer_list_t literal) : json(literal) {}

    template <class T>
    JsonPayload(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            json = value;  // nullptr comes this way too.
        } else {
            json = ToJson(value);
        }
    }

    Json json;
};

}  // namespace diorama

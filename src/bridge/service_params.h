#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace diorama {

// Fields of the params of a host's call, read as the call takes them. A value of another type is
// refused with a ServiceException of code 3, "field: expected ..., found ...", which the host gets
// in the reply. A field that is absent, or null, is none.

/// Refuses the value under `field`, which is not `wanted` ("a text", "a whole number").
[[noreturn]] void RefuseParam(std::string_view field, const Json& value, std::string_view wanted);

/// A text; the empty text when it is absent or null.
std::string TextParam(const Json& params, std::string_view field);

/// A whole number that an int holds, written as a number.
std::optional<int> WholeParam(const Json& params, std::string_view field);

/// true or false.
std::optional<bool> BoolParam(const Json& params, std::string_view field);

}  // namespace diorama

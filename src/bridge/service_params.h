#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/record.h"

namespace diorama {

// Fields of the params of a host's call, read as the call takes them. A value of another type is
// refused with a ServiceException of code 3, "field: expected ..., found ...", which the host gets
// in the reply. A field that is absent, or null, is none.

/// Refuses the value under `field`, which is not `wanted` ("a text", "a whole number").
[[noreturn]] void RefuseParam(std::string_view field, const Json& value, std::string_view wanted);

/// Refuses what the record reader could not read, with its place and reason.
[[noreturn]] void RefuseParam(const JsonError& error);

/// A text; the empty text when it is absent or null.
std::string TextParam(const Json& params, std::string_view field);

/// A whole number that an int holds, written as one: 2 or 2.0, but not 1.5, true or "2".
std::optional<int> WholeParam(const Json& params, std::string_view field);

/// true or false.
std::optional<bool> BoolParam(const Json& params, std::string_view field);

/// Refuses the first value in `given` whose kind is not that of the same place in `read`: the
/// record read from `given` and written again. There, a text takes only a text, a truth value only
/// true or false, a whole number only a whole number (or an enumerator's name) and a number only a
/// number. Null, places that the record does not have, and values that its reader takes in another
/// form (a vector as a list, say) are not looked at.
void RefuseOtherKinds(const Json& given, const Json& read);

/// The params of a host's call as a `T`, read as any record is, except that a field's value must
/// be of the field's own kind (see RefuseOtherKinds): the record reader would take 1.5 or "1" for
/// a whole number and 5 for a text. What does not fit is refused.
template <class T>
T ReadHostParams(const Json& params) {
    T value = T();
    try {
        ReadJson(params, value);
        RefuseOtherKinds(params, ToJson(value));
    } catch (const JsonError& error) {
        RefuseParam(error);
    }
    return value;
}

}  // namespace diorama

/*
 * Checks the kinds of JSON values in a host's params and refuses a misfit with a ServiceException.
 * For a whole record, RefuseKind walks the given JSON beside the JSON written from the value that
 * was read. The readers of single fields look at one member each and refuse through RefuseParam,
 * which adds the field's name.
 */
#include "bridge/service_params.h"

#include <climits>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "bridge/async_service.h"

namespace diorama {
namespace {

bool IsWholeNumber(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return true;
    return value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>();
}

// The exact name is sought first, so fields that differ only in case are each found by their own
// key. Failing that, case is ignored: "userid" finds "userId".
const Json* FieldOf(const Json& record, std::string_view key) {
    if (const auto exact = record.find(key); exact != record.end()) return &*exact;
    for (const auto& [name, value] : record.items()) {
        if (EqualsIgnoringCase(name, key)) return &value;
    }
    return nullptr;
}

void RefuseKind(const Json& given, const Json& read) {
    if (given.is_null() || read.is_null()) return;
    if (read.is_object()) {
        if (!given.is_object()) return;
        for (const auto& [key, value] : given.items()) {
            const Json* field = FieldOf(read, key);
            if (!field) continue;
            try {
                RefuseKind(value, *field);
            } catch (const JsonError& error) {
                // Each level adds its own place as the error passes out. For 1.5 as the count of
                // the second item in "items", these are "count", then "[1]", then "items".
                throw error.Within(key);
            }
        }
    } else if (read.is_array()) {
        // Elements are paired by index, which means nothing when the lengths differ.
        if (!given.is_array() || given.size() != read.size()) return;
        for (std::size_t index = 0; index < given.size(); ++index) {
            try {
                RefuseKind(given[index], read[index]);
            } catch (const JsonError& error) {
                throw error.Within(fmt::format("[{}]", index));
            }
        }
    } else if (read.is_string()) {
        if (!given.is_string()) base::detail::ThrowUnexpected(given, "a text");
    } else if (read.is_boolean()) {
        if (!given.is_boolean()) base::detail::ThrowUnexpected(given, "true or false");
    } else if (read.is_number_integer() || read.is_number_unsigned()) {
        // A text that the reader took for a whole number and that holds none is an enumerator's
        // name.
        const bool named = given.is_string() && !ParseNumber<double>(TextOf(given));
        if (!IsWholeNumber(given) && !named) {
            base::detail::ThrowUnexpected(given, "a whole number");
        }
    } else if (read.is_number_float()) {
        if (!given.is_number()) base::detail::ThrowUnexpected(given, "a number");
    }
}

}  // namespace

// ThrowUnexpected words the message by throwing, so the error is caught here to gain the field's
// name and leaves as a ServiceException.
void RefuseParam(std::string_view field, const Json& value, std::string_view wanted) {
    try {
        base::detail::ThrowUnexpected(value, wanted);
    } catch (const JsonError& error) {
        RefuseParam(error.Within(field));
    }
}

void RefuseParam(const JsonError& error) {
    throw ServiceException(ErrorCode::PaseError, error.what(), "");
}

std::string TextParam(const Json& params, std::string_view field) {
    const Json& value = Member(params, field);
    if (value.is_null()) return {};
    if (!value.is_string()) RefuseParam(field, value, "a text");
    return value.get<std::string>();
}

std::optional<int> WholeParam(const Json& params, std::string_view field) {
    const Json& value = Member(params, field);
    if (value.is_null()) return std::nullopt;
    if (IsWholeNumber(value)) {
        const double number = value.get<double>();
        // The range is tested on the double, because casting one that int cannot hold is
        // undefined. 1e300 counts as whole but fails here.
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    // Reached by values that are not whole and by those out of range, such as 2147483648.
    RefuseParam(field, value, fmt::format("a whole number from {} to {}", INT_MIN, INT_MAX));
}

std::optional<bool> BoolParam(const Json& params, std::string_view field) {
    const Json& value = Member(params, field);
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) RefuseParam(field, value, "true or false");
    return value.get<bool>();
}

void RefuseOtherKinds(const Json& given, const Json& read) {
    RefuseKind(given, read);
}

}  // namespace diorama

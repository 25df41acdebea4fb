#include "bridge/service_params.h"

#include <climits>
#include <cmath>

#include "base/record.h"
#include "bridge/async_service.h"

namespace diorama {

void RefuseParam(std::string_view field, const Json& value, std::string_view wanted) {
    std::string problem;
    try {
        base::detail::ThrowUnexpected(value, wanted);
    } catch (const JsonError& error) {
        problem = error.Within(field).what();
    }
    throw ServiceException(ErrorCode::PaseError, problem, "");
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
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) {
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>())) {
        return static_cast<int>(value.get<std::int64_t>());
    }
    RefuseParam(field, value, fmt::format("a whole number from {} to {}", INT_MIN, INT_MAX));
}

std::optional<bool> BoolParam(const Json& params, std::string_view field) {
    const Json& value = Member(params, field);
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) RefuseParam(field, value, "true or false");
    return value.get<bool>();
}

}  // namespace diorama

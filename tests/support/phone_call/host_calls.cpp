/*
 * Carries a static call across two value types: arguments become a JSON array, and the answer
 * becomes an engine value again.
 */
#include "support/phone_call/host_calls.h"

#include <variant>

namespace test {
namespace {

struct ToJson {
    // The exact match wins over the generic overload, so an empty value becomes null.
    host::Json operator()(std::monostate) const { return nullptr; }
    host::Json operator()(const auto& value) const { return value; }
};

engine::HostValue ToHostValue(const host::Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Must come before the general number test, which integers pass too: 3 stays a 64-bit integer,
    // and 1.5 becomes a float.
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<float>();
    if (json.is_string()) return json.get<std::string>();
    // Null, arrays and objects end here as an empty value.
    return {};
}

}  // namespace

engine::HostValue CallPhoneStatic(host::Phone& phone, std::string_view method,
                                  std::span<const engine::HostValue> arguments) {
    host::Json list = host::Json::array();
    for (const engine::HostValue& each : arguments) list.push_back(std::visit(ToJson(), each));
    return ToHostValue(phone.CallStatic(method, list));
}

}  // namespace test

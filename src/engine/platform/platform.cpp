/*
 * Names the kinds of host values and forwards static calls to the host's callback.
 */
#include "engine/platform/platform.h"

#include "base/global.h"

namespace engine {

std::string_view HostKindOf(const HostValue& value) {
    static constexpr std::string_view kNames[] = {"NONE", "BOOL", "INT", "LONG", "FLOAT", "TEXT"};
    // This checks the count alone. The names must also keep the variant's order: an int32_t has
    // index 2 and reads "INT".
    static_assert(std::size(kNames) == std::variant_size_v<HostValue>);
    return kNames[value.index()];
}

Platform& Platform::Get() {
    return Global<Platform>::Get();
}

HostValue Platform::CallHost(std::string_view hostClass, std::string_view method,
                             std::initializer_list<HostValue> arguments) const {
    if (!hostCall) throw Error("there is no host to call {} on", method);
    return hostCall(hostClass, method, {arguments.begin(), arguments.size()});
}

}  // namespace engine

#include "engine/platform/platform.h"

#include "base/global.h"

namespace engine {

Platform& Platform::Get() {
    return Global<Platform>::Get();
}

HostValue Platform::CallHost(std::string_view hostClass, std::string_view method,
                             std::initializer_list<HostValue> arguments) const {
    if (!hostCall) throw Error("there is no host to call {} on", method);
    return hostCall(hostClass, method, {arguments.begin(), arguments.size()});
}

}  // namespace engine

#pragma once

#include <span>
#include <string_view>

#include "engine/platform/platform.h"
#include "host/peer/phone.h"

namespace test {

/// A static call of the library into the host, answered by the phone: the arguments as its JSON
/// values, and its answer back as the library's value (none for what is no plain value).
engine::HostValue CallPhoneStatic(host::Phone& phone, std::string_view method,
                                  std::span<const engine::HostValue> arguments);

}  // namespace test

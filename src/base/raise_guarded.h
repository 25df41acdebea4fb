#pragma once

#include <type_traits>

#include "base/log.h"

namespace base {

/// Raises `event` so that an exception from one listener is logged and the rest still run.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, std::type_identity_t<Args>... args) {
    for (const auto& listener : event.Listeners()) Guarded([&] { listener(args...); });
}

}  // namespace base

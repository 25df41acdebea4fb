#pragma once

#include "base/log.h"
#include "diorama.h"
#include "engine/platform/platform.h"

namespace diorama {

/// Makes a static call through the host's callback. Throws Error if the host refuses it.
engine::HostValue CallHost(const DioramaHost& host, std::string_view hostClass,
                           std::string_view method, std::span<const engine::HostValue> arguments);

void LogToHost(const DioramaHost& host, const LogEntry& entry);

}  // namespace diorama

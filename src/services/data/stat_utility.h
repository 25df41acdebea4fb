#pragma once

#include <string>

namespace diorama::StatUtility {

/// "<Unix milliseconds>_<own user id>": the session id of performance checkpoints.
std::string CreateSessionId();

}  // namespace diorama::StatUtility

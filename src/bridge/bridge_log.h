#pragma once

#include <exception>
#include <string_view>

namespace diorama {

/// Logs "<what>:<message> trace:<stack trace><detail>" as an error, and before that as information
/// behind the "msg__ " by which the bridge's lines are found.
void LogBridgeFailure(std::string_view what, const std::exception_ptr& error,
                      std::string_view detail = {});

}  // namespace diorama

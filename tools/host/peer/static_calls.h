#pragma once

#include "host/peer/json.h"

namespace host {

class Phone;

/// Does what the host's classes do for a static call: takes a frame, gives memory figures, logs,
/// and keeps the key-value store. Throws std::exception for an unknown method or wrong arguments.
Json AnswerStaticCall(Phone& phone, std::string_view method, const Json& arguments);

}  // namespace host

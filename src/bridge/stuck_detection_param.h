#pragma once

#include "base/record.h"

namespace diorama {

/// What the host's stuck-detection probe replies; the probe's answer does not use it.
struct StuckDetectionParam {
    int anrTestTime = 0;
    std::string sequenceId;
    FIELDS(anrTestTime, sequenceId)
};

}  // namespace diorama

#pragma once

#include "base/routine.h"

namespace diorama {

/// A flag that a callback raises and a routine waits for, with `co_yield signal`.
class WaitableSignal final : public PolledWait {
public:
    bool Finished = false;

    void Finish() { Finished = true; }
    bool KeepWaiting() override { return !Finished; }
};

}  // namespace diorama

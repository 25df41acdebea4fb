#pragma once

#include "support/engine_test.h"
#include "support/host/scripted_host.h"

namespace test {

/// A running engine with a scripted host on the other end of its bridge.
class HostTest : public EngineTest {
protected:
    HostTest() { host->Attach(); }

    /// The host keeps its scripts and its storage.
    void Restart() {
        EngineTest::Restart();
        host->Attach();
    }

    /// Runs frames until the call is done, and gives it back.
    base::Ref<diorama::AsyncService> Finish(base::Ref<diorama::AsyncService> call) {
        return Await(diorama::WhenDone(std::move(call)));
    }

    const base::Ref<ScriptedHost> host = base::New<ScriptedHost>();
};

}  // namespace test

#pragma once

#include "host/peer/phone.h"
#include "support/engine_test.h"

namespace test {

/// A running engine with the sample pack built in, and the real development host on the other end
/// of its bridge. The test fails on an error that the host recorded, such as a call that it could
/// not answer, unless `phone.journal.TakeErrors()` has taken it.
///
///     phone.Override("PurseService/fetchWalletInfo", {.code = 500});
///     ...
///     EXPECT_TRUE(RunUntilRecord({{"toast", "*失败*"}}));
class PhoneTest : public EngineTest {
protected:
    PhoneTest();
    ~PhoneTest() override;

    /// Runs frames until the journal has such a record that no earlier call has found.
    [[nodiscard]] bool RunUntilRecord(const host::Json& pattern, int maxFrames = 600);

    /// Calls "Service/action" of the library and runs frames until it replies.
    host::Reply CallLibrary(const std::string& name, host::Json params = nullptr);

    host::Phone phone;

    /// Whether the fixture runs the bridge's step of each frame. Clear it if the app's pump does.
    bool pumpsBridge = true;

private:
    void BeforeFrame() override;
    void AfterStop() override { phone.Disconnect(); }

    engine::HostValue CallHost(std::string_view method,
                               std::span<const engine::HostValue> arguments);
};

}  // namespace test

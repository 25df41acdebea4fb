#pragma once

#include <functional>

#include "engine/scene/frame.h"
#include "support/base_test.h"

namespace test {

/// A running engine on a simulated clock: 30 frames a second, from noon of 2024-05-01 at UTC+8.
/// All its folders lie in TempFolder.
class EngineTest : public BaseTest {
protected:
    static constexpr double kFrameSeconds = 1.0 / 30;

    EngineTest();
    ~EngineTest() override;

    /// Stops the engine and starts it again with `options`, as a new process would.
    void Restart();

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);

    /// Runs frames until `done`, and tells whether that came within `maxFrames`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

    /// Runs frames until the task is done, and gives its result. Throws if it does not end.
    template <class Task>
    auto Await(const Task& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    engine::StartOptions options;

private:
    /// For fixtures that play the host.
    virtual void BeforeFrame() {}
    virtual void AfterStop() {}
};

}  // namespace test

/*
 * Starts an engine in a temporary folder for each test and steps it frame by frame on a simulated
 * clock.
 */
#include "support/engine_test.h"

#include <cmath>

namespace test {

EngineTest::EngineTest() {
    const base::Path& folder = TempFolder();
    options.platform.folders = {folder / "resources", folder / "streaming", folder / "persistent",
                                folder / "cache"};
    // The start is in milliseconds: 04:00 UTC, which the fixed offset of 8 hours turns into noon.
    options.clock = {kFrameSeconds, 1'714'536'000'000, [](std::int64_t) { return 8 * 3600; }};
    engine::Start(options);
}

EngineTest::~EngineTest() {
    engine::Stop();
}

void EngineTest::Restart() {
    engine::Stop();
    AfterStop();
    engine::Start(options);
}

void EngineTest::RunFrames(int count) {
    while (count-- > 0) {
        BeforeFrame();
        engine::RunFrame();
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounding keeps a quotient just below a whole number from losing a frame; 0.5 seconds are 15
    // frames.
    RunFrames(static_cast<int>(std::lround(seconds / options.clock.frameSeconds.value())));
}

bool EngineTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before the first frame and again after the last: with `maxFrames` 2
    // there are three checks.
    for (; !done(); RunFrames()) {
        if (maxFrames-- == 0) return false;
    }
    return true;
}

}  // namespace test

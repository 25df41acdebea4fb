#pragma once

#include "support/canvas/canvas_test.h"
#include "support/pack/sample_pack.h"

namespace test {

/// A canvas and a finger, with the sample pack's templates at hand.
class WidgetTest : public WithSamplePack<CanvasTest> {
protected:
    /// A callback that notes `text` among the calls.
    base::Action<> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }

    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

}  // namespace test

#pragma once

#include <ostream>

#include "egl/offscreen_context.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/image.h"
#include "support/engine_test.h"

namespace engine {

void PrintTo(const Color32& color, std::ostream* out);

}  // namespace engine

namespace test {

/// A GL context that fails the test if a GL error is pending or a GL object is left when it goes.
class CheckedGlContext {
public:
    CheckedGlContext(int width, int height) : context_(width, height) {}
    ~CheckedGlContext();

private:
    tools::OffscreenContext context_;
    int liveAtStart_ = engine::GlObject::LiveCount();
};

/// A running engine that really draws, to a screen of the given size.
class GlTest : private CheckedGlContext, public EngineTest {
protected:
    explicit GlTest(int width = 64, int height = 64);

    /// What the last frame left on the screen.
    engine::Image Screen() const;

    /// Runs a frame, and gives the screen.
    engine::Image DrawFrame();

    /// Writes the screen as "<name>.png" to the folder that DIORAMA_TEST_PICTURES names, if any.
    void SaveScreen(const std::string& name) const;
};

/// EXPECT_THAT(Screen().At(3, 4), IsColor({255, 0, 0, 255}))
testing::Matcher<engine::Color32> IsColor(engine::Color32 expected, int tolerance = 2);

}  // namespace test

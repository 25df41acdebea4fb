/*
 * Runs the engine on an offscreen GL context, reads its screen back as an image and compares
 * colours with a tolerance.
 */
#include "support/gl/gl_test.h"

#include <GLES3/gl31.h>

#include <cstdlib>

#include "engine/render/gl/render_target.h"

// GoogleTest finds PrintTo by the argument's namespace, so it has to be in engine.
void engine::PrintTo(const Color32& color, std::ostream* out) {
    *out << '#' << color.ToColor().ToHexRgba();
}

namespace test {
namespace {

MATCHER_P2(IsColorWithin, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    // The channel that is furthest off decides: within 2 of {255, 0, 0, 255}, a red of 253 matches
    // and 252 does not.
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g),
                     std::abs(arg.b - expected.b), std::abs(arg.a - expected.a)}) <= tolerance;
}

}  // namespace

// As the first base of GlTest this goes after the engine has stopped, and context_ outlives this
// body, so GL can still be asked.
CheckedGlContext::~CheckedGlContext() {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(engine::GlObject::LiveCount(), liveAtStart_) << "GL objects that were not given back";
}

GlTest::GlTest(int width, int height) : CheckedGlContext(width, height) {
    options.platform.screen.width = width;
    options.platform.screen.height = height;
    // EngineTest has started the engine with the default screen; only a restart takes up the new
    // size.
    Restart();
}

engine::Image GlTest::Screen() const {
    const engine::PixelRect all{0, 0, options.platform.screen.width,
                                options.platform.screen.height};
    return engine::RenderTarget{0, all}.ReadPixels(all);
}

engine::Image GlTest::DrawFrame() {
    RunFrames();
    return Screen();
}

void GlTest::SaveScreen(const std::string& name) const {
    if (const char* folder = std::getenv("DIORAMA_TEST_PICTURES")) {
        base::WriteFileAtomically(base::Path(folder) / (name + ".png"), Screen().EncodePng());
    }
}

testing::Matcher<engine::Color32> IsColor(engine::Color32 expected, int tolerance) {
    return IsColorWithin(expected, tolerance);
}

}  // namespace test

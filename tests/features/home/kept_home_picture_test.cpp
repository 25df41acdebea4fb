#include <optional>

#include "engine/render/kept_picture.h"
#include "support/gl/gl_test.h"
#include "support/gl/kept_frame_check.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

constexpr int kWidth = 720;  // The engine's screen in tests.
constexpr int kHeight = 1280;

/// The home screen at rest, drawn on the software rasteriser: the avatar on the match chair before
/// the backdrop, whose clouds sway and whose halo and stars breathe in a loop. After each frame,
/// the camera draws the same frame again whole, so that the two can be compared.
class KeptHomePictureTest : private test::CheckedGlContext, public test::HomeAppTest {
protected:
    KeptHomePictureTest() : CheckedGlContext(kWidth, kHeight) {}
};

TEST_F(KeptHomePictureTest, TheKeptFramesAreTheWholeFramesWhileTheBackdropMoves) {
    ASSERT_TRUE(OpenForMatch());
    RunFrames(60);  // Until the stage's entrance has played.
    const test::KeptFrameCheck check(kWidth, kHeight);
    const engine::KeptPicture::Counts before = engine::KeptPicture::Totals();
    RunFrames(45);
    const engine::KeptPicture::Counts after = engine::KeptPicture::Totals();
    EXPECT_GE(check.compared, 45);
    EXPECT_EQ(check.redrawn, check.compared);
    // What moves is drawn again in its regions; the rest holds from frame to frame.
    EXPECT_GE(after.kept - before.kept, 40);
    EXPECT_LE(check.mostDiffering, kWidth * kHeight / 1000)
        << "the largest difference: " << check.largest;
}

}  // namespace
}  // namespace diorama

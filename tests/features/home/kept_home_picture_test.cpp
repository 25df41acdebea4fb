#include "support/gl/kept_frame_check.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

/// The home screen at rest, drawn on the software rasteriser: the avatar on the match chair before
/// the backdrop, whose clouds sway and whose halo and stars breathe in a loop. After each frame,
/// the camera draws the same frame again whole, so that the two can be compared.
using KeptHomePictureTest = test::KeptPictureTest<test::HomeAppTest>;

TEST_F(KeptHomePictureTest, TheKeptFramesAreTheWholeFramesWhileTheBackdropMoves) {
    ASSERT_TRUE(OpenForMatch());
    RunFrames(60);  // Until the stage's entrance has played.
    // What moves is drawn again in its regions; the rest holds from frame to frame.
    test::ExpectKeptFramesAreWholeFrames([&] { RunFrames(45); }, 45, 40);
}

}  // namespace
}  // namespace diorama

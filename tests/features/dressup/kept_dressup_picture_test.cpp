#include "engine/render/kept_picture.h"
#include "support/dressup/dressup_app_test.h"
#include "support/gl/gl_test.h"
#include "support/gl/kept_frame_check.h"

namespace diorama {
namespace {

constexpr int kWidth = 720;  // The engine's screen in tests.
constexpr int kHeight = 1280;

/// The avatar editor, the avatar idling on its plinth before the backdrop, drawn on the software
/// rasteriser; each frame is drawn again whole and compared with the kept one.
class KeptDressupPictureTest : private test::CheckedGlContext, public test::DressupAppTest {
protected:
    KeptDressupPictureTest() : CheckedGlContext(kWidth, kHeight) {}
};

TEST_F(KeptDressupPictureTest, TheKeptFramesAreTheWholeFramesWhileTheAvatarIdles) {
    OpenEditor();
    RunFrames(60);
    const test::KeptFrameCheck check(kWidth, kHeight);
    const engine::KeptPicture::Counts before = engine::KeptPicture::Totals();
    RunFrames(30);
    const engine::KeptPicture::Counts after = engine::KeptPicture::Totals();
    EXPECT_GE(check.compared, 30);
    EXPECT_EQ(check.redrawn, check.compared);
    EXPECT_GE(after.kept - before.kept, 28);
    EXPECT_LE(check.mostDiffering, kWidth * kHeight / 1000)
        << "the largest difference: " << check.largest;
}

}  // namespace
}  // namespace diorama

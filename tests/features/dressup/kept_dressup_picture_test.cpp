#include "support/dressup/dressup_app_test.h"
#include "support/gl/kept_frame_check.h"

namespace diorama {
namespace {

/// The avatar editor, the avatar idling on its plinth before the backdrop, drawn on the software
/// rasteriser; each frame is drawn again whole and compared with the kept one.
using KeptDressupPictureTest = test::KeptPictureTest<test::DressupAppTest>;

TEST_F(KeptDressupPictureTest, TheKeptFramesAreTheWholeFramesWhileTheAvatarIdles) {
    OpenEditor();
    RunFrames(60);
    test::ExpectKeptFramesAreWholeFrames([&] { RunFrames(30); }, 30, 28);
}

}  // namespace
}  // namespace diorama

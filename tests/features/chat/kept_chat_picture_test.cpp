#include "engine/render/kept_picture.h"
#include "support/chat/chat_test.h"
#include "support/gl/gl_test.h"
#include "support/gl/kept_frame_check.h"

namespace diorama {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

/// The private chat, both avatars idling on the loveseat, drawn on the software rasteriser at the
/// development phone's size; each frame is drawn again whole and compared with the kept one.
class KeptChatPictureTest : private test::CheckedGlContext, public test::ChatTest {
protected:
    KeptChatPictureTest() : CheckedGlContext(kWidth, kHeight), ChatTest(kWidth, kHeight) {}
};

TEST_F(KeptChatPictureTest, TheKeptFramesAreTheWholeFramesWhileBothAvatarsIdle) {
    ASSERT_TRUE(StartChatting());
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

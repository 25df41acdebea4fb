#include "support/chat/chat_test.h"
#include "support/gl/kept_frame_check.h"

namespace diorama {
namespace {

/// The private chat, both avatars idling on the loveseat, drawn on the software rasteriser at the
/// development phone's size; each frame is drawn again whole and compared with the kept one.
class KeptChatPictureTest : public test::KeptPictureTest<test::ChatTest> {
protected:
    KeptChatPictureTest() : KeptPictureTest(test::kScreenWidth, test::kScreenHeight) {}
};

TEST_F(KeptChatPictureTest, TheKeptFramesAreTheWholeFramesWhileBothAvatarsIdle) {
    ASSERT_TRUE(StartChatting());
    RunFrames(60);
    test::ExpectKeptFramesAreWholeFrames([&] { RunFrames(30); }, 30, 28);
}

}  // namespace
}  // namespace diorama

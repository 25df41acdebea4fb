#include "support/gl/kept_frame_check.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

/// The apartment of two furnished rooms and an empty one, seen from far at rest, drawn on the
/// software rasteriser; each frame is drawn again whole and compared with the kept one.
using KeptHivePictureTest = test::KeptPictureTest<test::HiveAppTest>;

TEST_F(KeptHivePictureTest, TheKeptFramesAreTheWholeFramesWhileItsAvatarsIdle) {
    SkipNotices();
    OpenHive("880001");
    ASSERT_TRUE(UntilRest());
    RunFrames(30);
    test::ExpectKeptFramesAreWholeFrames([&] { RunFrames(30); }, 30, 28);
}

}  // namespace
}  // namespace diorama

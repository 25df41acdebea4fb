#include "features/zone/states/preview_state.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/gl/kept_frame_check.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

/// The crowded room of 10003, 8 avatars among 200 props, drawn on the software rasteriser as a
/// visitor sees it. After each frame that its camera draws, the camera draws the same frame again
/// whole, without its kept still picture, so that the two can be compared.
class KeptRoomPictureTest : public test::KeptPictureTest<test::ZoneAppTest> {
protected:
    KeptRoomPictureTest() {
        Boot();
        Open("SpaceScene", {{"userId", "10003"}, {"cameraFovType", 1}});
        EXPECT_TRUE(UntilShown());
        RunFrames(150);  // Until the camera has eased into place.
    }

    /// Moves the first avatar a step along x in each frame, to and fro.
    void Walk(int frames) {
        const auto avatars = Room()->GetAbility<SpaceAvatarAbility>()->Avatars();
        ASSERT_FALSE(avatars.empty());
        const Ref<engine::Node> walker = avatars.front()->Transform();
        const engine::Vector3 start = walker->Position();
        for (int frame = 0; frame < frames; ++frame) {
            const float step = 0.05f * float(frame % 40 < 20 ? frame % 20 : 20 - frame % 20);
            walker->SetPosition(start + engine::Vector3(step, 0, 0));
            RunFrames();
        }
    }
};

// Where two surfaces meet at the same depth (a seat and who sits on it, a rug on the floor), the
// rasteriser may break the tie the other way inside a scissor: a few pixels may differ, each alone.
TEST_F(KeptRoomPictureTest, TheKeptFramesAreTheWholeFramesWhileAvatarsIdleWalkAndCastShadows) {
    const engine::KeptPicture::Counts gained =
        test::ExpectKeptFramesAreWholeFrames([&] { Walk(45); }, 45, 30);
    EXPECT_GT(gained.drawnOver, 0);
}

}  // namespace
}  // namespace diorama

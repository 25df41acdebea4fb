#include <optional>

#include "engine/render/kept_picture.h"
#include "features/zone/states/preview_state.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/gl/gl_test.h"
#include "support/gl/kept_frame_check.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

constexpr int kWidth = 720;  // The engine's screen in tests.
constexpr int kHeight = 1280;

/// The crowded room of 10003, 8 avatars among 200 props, drawn on the software rasteriser as a
/// visitor sees it. After each frame that its camera draws, the camera draws the same frame again
/// whole, without its kept still picture, so that the two can be compared.
class KeptRoomPictureTest : private test::CheckedGlContext, public test::ZoneAppTest {
protected:
    KeptRoomPictureTest() : CheckedGlContext(kWidth, kHeight) {
        Boot();
        Open("SpaceScene", {{"userId", "10003"}, {"cameraFovType", 1}});
        EXPECT_TRUE(UntilShown());
        RunFrames(150);  // Until the camera has eased into place.
        check_.emplace(kWidth, kHeight);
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

    std::optional<test::KeptFrameCheck> check_;
};

// Where two surfaces meet at the same depth (a seat and who sits on it, a rug on the floor), the
// rasteriser may break the tie the other way inside a scissor: a few pixels may differ, each alone.
TEST_F(KeptRoomPictureTest, TheKeptFramesAreTheWholeFramesWhileAvatarsIdleWalkAndCastShadows) {
    const engine::KeptPicture::Counts before = engine::KeptPicture::Totals();
    Walk(45);
    const engine::KeptPicture::Counts after = engine::KeptPicture::Totals();
    EXPECT_GE(check_->compared, 45);
    EXPECT_EQ(check_->redrawn, check_->compared);
    EXPECT_GE(after.kept - before.kept, 30);
    EXPECT_GT(after.redrawnPixels, before.redrawnPixels);
    EXPECT_LE(check_->mostDiffering, kWidth * kHeight / 1000)
        << "the largest difference: " << check_->largest;
}

}  // namespace
}  // namespace diorama

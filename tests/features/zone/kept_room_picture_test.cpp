#include "engine/render/gl/painter.h"
#include "engine/render/kept_picture.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "features/zone/states/preview_state.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/gl/gl_test.h"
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
        comparing_ = engine::RenderPipeline::Get().endCameraRendering.Connect(
            [this](engine::Camera& camera) { Compare(camera); });
    }

    ~KeptRoomPictureTest() override { Keep(true); }

    static void Keep(bool on) {
        for (engine::QualityPreset& level : engine::QualitySettings::Get().levels) {
            level.pipeline.keepStillPicture = on;
        }
    }

    static engine::Image Screen() {
        const engine::RenderTarget screen{engine::RenderTarget::Current().framebuffer,
                                          {0, 0, kWidth, kHeight}};
        return screen.ReadPixels(screen.viewport);
    }

    void Compare(engine::Camera& camera) {
        if (redrawing_ || camera.targetTexture ||
            camera.clearFlags > engine::ClearFlags::SolidColor) {
            return;
        }
        redrawing_ = true;
        const engine::Image kept = Screen();
        Keep(false);
        const std::int64_t draws = engine::Painter::DrawCount();
        engine::RenderPipeline::Get().RenderOnce(camera);
        redrawn_ += engine::Painter::DrawCount() > draws;
        Keep(true);
        const engine::Image whole = Screen();
        redrawing_ = false;
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color32 a = kept.At(x, y), b = whole.At(x, y);
                const int difference =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                largest_ = std::max(largest_, difference);
                differing += difference > kTolerance;
            }
        }
        mostDiffering_ = std::max(mostDiffering_, differing);
        ++compared_;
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

    static constexpr int kTolerance = 2;  // In 255.

    int compared_ = 0;
    int redrawn_ = 0;  ///< Of the frames compared, those drawn again.
    int largest_ = 0;
    int mostDiffering_ = 0;

private:
    bool redrawing_ = false;
    Connection comparing_;
};

// Where two surfaces meet at the same depth (a seat and who sits on it, a rug on the floor), the
// rasteriser may break the tie the other way inside a scissor: a few pixels may differ, each alone.
TEST_F(KeptRoomPictureTest, TheKeptFramesAreTheWholeFramesWhileAvatarsIdleWalkAndCastShadows) {
    const engine::KeptPicture::Counts before = engine::KeptPicture::Totals();
    Walk(45);
    const engine::KeptPicture::Counts after = engine::KeptPicture::Totals();
    EXPECT_GE(compared_, 45);
    EXPECT_EQ(redrawn_, compared_);
    EXPECT_GE(after.kept - before.kept, 30);
    EXPECT_GT(after.redrawnPixels, before.redrawnPixels);
    EXPECT_LE(mostDiffering_, kWidth * kHeight / 1000) << "the largest difference: " << largest_;
}

}  // namespace
}  // namespace diorama

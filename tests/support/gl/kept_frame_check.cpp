/*
 * Draws a camera's finished frame a second time with keepStillPicture off and measures how far the
 * two pictures differ. The constructor hooks Compare to the pipeline's endCameraRendering, and the
 * counters grow with each frame compared. The helper at the end holds one such check while run()
 * draws, then turns the counters and the growth of the KeptPicture totals into expectations.
 */
#include "support/gl/kept_frame_check.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/gl/painter.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"

namespace test {
namespace {

// The switch is stored per quality level, so it is set in each of them and holds whichever level
// is in use.
void Keep(bool on) {
    for (engine::QualityPreset& level : engine::QualitySettings::Get().levels) {
        level.pipeline.keepStillPicture = on;
    }
}

}  // namespace

KeptFrameCheck::KeptFrameCheck(int width, int height)
    : width_(width),
      height_(height),
      comparing_(engine::RenderPipeline::Get().endCameraRendering.Connect(
          [this](engine::Camera& camera) { Compare(camera); })) {}

KeptFrameCheck::~KeptFrameCheck() {
    Keep(true);
}

void KeptFrameCheck::Compare(engine::Camera& camera) {
    // Should the redraw below signal endCameraRendering too, redrawing_ makes that nested call
    // return at once.
    if (redrawing_ || camera.targetTexture || camera.clearFlags > engine::ClearFlags::SolidColor) {
        return;
    }
    const engine::RenderTarget screen{engine::RenderTarget::Current().framebuffer,
                                      {0, 0, width_, height_}};
    redrawing_ = true;
    // Read before the redraw, which draws over the same framebuffer.
    const engine::Image kept = screen.ReadPixels(screen.viewport);
    Keep(false);
    const std::int64_t draws = engine::Painter::DrawCount();
    engine::RenderPipeline::Get().RenderOnce(camera);
    // Adds 1 only if the redraw raised the draw count; an empty redraw would compare nothing.
    redrawn += engine::Painter::DrawCount() > draws;
    Keep(true);
    const engine::Image whole = screen.ReadPixels(screen.viewport);
    redrawing_ = false;
    int differing = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const engine::Color32 a = kept.At(x, y), b = whole.At(x, y);
            const int difference =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            largest = std::max(largest, difference);
            // A difference of 2 passes and 3 counts.
            differing += difference > kTolerance;
        }
    }
    mostDiffering = std::max(mostDiffering, differing);
    ++compared;
}

engine::KeptPicture::Counts ExpectKeptFramesAreWholeFrames(const std::function<void()>& run,
                                                           int frames, int kept) {
    const KeptFrameCheck check(kScreenWidth, kScreenHeight);
    const engine::KeptPicture::Counts before = engine::KeptPicture::Totals();
    run();
    const engine::KeptPicture::Counts after = engine::KeptPicture::Totals();
    EXPECT_GE(check.compared, frames);
    EXPECT_EQ(check.redrawn, check.compared);
    EXPECT_GE(after.kept - before.kept, kept);
    // Integer division: 921600 pixels allow 921 differing ones.
    EXPECT_LE(check.mostDiffering, kScreenWidth * kScreenHeight / 1000)
        << "the largest difference: " << check.largest;
    return {.whole = after.whole - before.whole,
            .kept = after.kept - before.kept,
            .built = after.built - before.built,
            .redrawnPixels = after.redrawnPixels - before.redrawnPixels,
            .drawnOver = after.drawnOver - before.drawnOver};
}

}  // namespace test

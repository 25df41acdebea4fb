/*
 * Counts fur shells by colour: the base shell writes green and the layer shells add their offsets
 * to red, so one pixel tells how many ran and with which offsets. Blending is additive and the
 * depth test is off, so no shell hides another. Both shader passes are manual, which keeps them
 * out of the ordinary drawing of the camera.
 */
#include "look/passes/fur_render_feature.h"

#include "engine/render/gl/painter.h"
#include "feature_stage.h"

namespace diorama {
namespace {

using test::IsColor;

/// Shell 0 adds a quarter of green, more if its offset is not 0; every other shell adds a
/// sixteenth of its offset to red.
constexpr std::string_view kShells = R"({"name": "Test/Shells", "passes": [
    {"name": "FurRendererBase", "manual": true, "blend": "Additive", "depthTest": "Disabled"},
    {"name": "FurRendererLayer", "manual": true, "blend": "Additive", "depthTest": "Disabled"}]}
---
#include "unlit.glsl"
uniform float _FUR_OFFSET;
#ifdef FRAGMENT
void main() {
#ifdef PASS_FurRendererBase
    outColor = vec4(0.0, 0.25 + _FUR_OFFSET, 0.0, 1.0);
#else
    outColor = vec4(_FUR_OFFSET / 16.0, 0.0, 0.0, 1.0);
#endif
}
#endif
)";

class FurRenderFeatureTest : public FeatureStage {
protected:
    FurRenderFeatureTest() {
        feature->Create();
        engine::RenderPipeline::Get().features.push_back(feature);
    }

    Ref<FurRenderFeature> feature = New<FurRenderFeature>();
};

TEST_F(FurRenderFeatureTest, TwentyShellsFromTheBasePassAndTheLayerPass) {
    Square(FromSource(kShells));
    RunFrames();
    // One base shell and 19 layers make the 20 draws. Green stays at a quarter, 64, if the base
    // ran once with offset 0. The tolerance of 10 leaves half a step of rounding for each of the
    // 19 layers.
    const auto draws = engine::Painter::DrawCount();
    // Red: the sum of 0.05 ... 0.95, which is 9.5, over 16.
    EXPECT_THAT(Centre(), IsColor({151, 64, 0, 255}, 10));
    EXPECT_EQ(engine::Painter::DrawCount() - draws, 20);
    EXPECT_EQ(feature->Pass()->event, engine::PassEvent::AfterSkybox);
}

TEST_F(FurRenderFeatureTest, TheFilterDecidesWhatGetsShells) {
    const auto square = Square(FromSource(kShells));
    square->SharedMaterial()->renderQueue = 1500;
    EXPECT_EQ(Centre(), engine::Color32(0, 0, 0, 255));

    square->SharedMaterial()->renderQueue = -1;
    // One name of the two is not enough: not even the base shell is drawn.
    feature->settings.filterSettings.PassNames = {"FurRendererBase"};
    feature->Create();
    EXPECT_EQ(Centre(), engine::Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace diorama

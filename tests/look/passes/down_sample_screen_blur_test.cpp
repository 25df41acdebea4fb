/*
 * Measures the blur by arithmetic instead of by its looks: the test material adds a share of the
 * blit's offset to red, so the centre pixel gives the sum of the offsets and the draw counter
 * gives the number of blits. Install() puts a configured feature into the shared pipeline, and
 * Capture() sets the global float that decides whether its pass is enqueued at all.
 */
#include "look/passes/down_sample_screen_blur.h"

#include "engine/render/gl/painter.h"
#include "feature_stage.h"

namespace diorama {
namespace {

using test::IsColor;

/// Adds a sixteenth of "_blurOffset" to red at each blit, so that the picture sums the offsets.
constexpr std::string_view kSummingBlur =
    R"({"name": "Test/SumOffsets", "properties": {"_MainTex": "black"}}
---
#include "fullscreen.glsl"
uniform float _blurOffset;
#ifdef FRAGMENT
void main() {
    outColor = vec4(texture(_MainTex, vUv).r + _blurOffset / 16.0, 0.0, 0.0, 1.0);
}
#endif
)";

class DownSampleScreenBlurTest : public FeatureStage {
protected:
    // The settings are filled in before Create(), because the pass takes its number of passes from
    // them there and does not see later changes.
    Ref<DownSampleScreenBlur> Install(int passes, int downsample) {
        const auto blur = New<DownSampleScreenBlur>();
        blur->settings.blurMaterial = FromSource(kSummingBlur);
        blur->settings.blurPasses = passes;
        blur->settings.downsample = downsample;
        blur->Create();
        engine::RenderPipeline::Get().features.push_back(blur);
        return blur;
    }

    static void Capture(float status) {
        engine::ShaderGlobals::Get().SetFloat("_RenderFeatureScrCaptureStatus", status);
    }
};

TEST_F(DownSampleScreenBlurTest, TwoTemporaryTargetsOfAFractionOfTheCamera) {
    const auto blur = Install(2, 2);
    auto& pass = *blur->Pass();
    // With a downsample of 2, 1080 by 1920 becomes 540 by 960.
    pass.Configure({1080, 1920});
    for (const auto& texture : {pass.tmpRT1, pass.tmpRT2}) {
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Descriptor(),
                  (engine::RenderTextureDescriptor{.width = 540, .height = 960}));
    }
    EXPECT_NE(pass.tmpRT1, pass.tmpRT2);
    pass.FrameCleanup();
    EXPECT_FALSE(pass.tmpRT1 || pass.tmpRT2);
}

TEST_F(DownSampleScreenBlurTest, EachPassBlitsAtItsOffset) {
    struct Case {
        int passes;
        int blits;
        float offsets;  // Their sum.
    };
    // In these cases the first offset is 1.5 and the last is passes - 0.5, so a single pass still
    // makes two blits, at 1.5 and 0.5.
    for (const Case& expected : {Case{2, 2, 1.5f + 1.5f}, Case{4, 4, 1.5f + 1.5f + 2.5f + 3.5f},
                                 Case{1, 2, 1.5f + 0.5f}}) {
        SCOPED_TRACE(expected.passes);
        // Without this the blur of the previous case would still be in the pipeline and add its
        // own blits.
        engine::RenderPipeline::Get().features.clear();
        Install(expected.passes, 2);
        Capture(1);
        RunFrames();
        const auto draws = engine::Painter::DrawCount();
        // Two passes: 3 / 16 * 255 = 47.8, so red is 48. Four passes: 9 / 16 * 255 = 143.4, so
        // 143. The tolerance grows by one step for each blit.
        const int red = int(std::lround(expected.offsets / 16 * 255));
        EXPECT_THAT(Centre(), IsColor({std::uint8_t(red), 0, 0, 255}, expected.blits));
        EXPECT_EQ(engine::Painter::DrawCount() - draws, expected.blits);
    }
}

TEST_F(DownSampleScreenBlurTest, NothingRunsWhileTheCaptureIsOff) {
    const auto blur = Install(2, 2);
    Capture(0);
    std::vector<Ref<engine::RenderPass>> passes;
    blur->AddRenderPasses(passes, *camera);
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(Centre(), engine::Color32(0, 0, 0, 255));
}

TEST_F(DownSampleScreenBlurTest, SettingsHoldFromCreateOnAndTheResultCanBeAGlobal) {
    const auto blur = Install(2, 2);
    blur->settings.blurPasses = 4;
    blur->settings.copyToFramebuffer = false;
    EXPECT_EQ(blur->Pass()->passes, 2);
    blur->Create();
    EXPECT_EQ(blur->Pass()->passes, 4);

    Capture(1);
    EXPECT_EQ(Centre(), engine::Color32(0, 0, 0, 255));  // Not copied back.
    const auto result = engine::ShaderGlobals::Get().GetTexture("_ScreenBlurTex");
    ASSERT_TRUE(result);
    // The picture is 64 pixels wide, halved by the downsample.
    EXPECT_EQ(result->Width(), 32);
    // Left set, the global would go on naming this test's texture.
    engine::ShaderGlobals::Get().SetTexture("_ScreenBlurTex", nullptr);
}

}  // namespace
}  // namespace diorama

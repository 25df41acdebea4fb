/*
 * Follows a full screen effect from a volume's settings to the screen. The feature looks up the
 * material in the volume, enqueues a pass if the material has some intensity, and the pass draws a
 * copy of the picture back through it. Some tests ask the feature directly for its passes, others
 * draw a frame and compare pixels.
 */
#include "look/passes/full_screen_effect_feature.h"

#include "feature_stage.h"

namespace diorama {
namespace {

using test::IsColor;

/// Towards white by "_intensity", from the copy of the picture.
constexpr std::string_view kWhiteOut = R"({"name": "Test/WhiteOut", "properties": {"_intensity": 0}}
---
#include "fullscreen.glsl"
uniform sampler2D _FullScreenEffectRT;
#ifdef FRAGMENT
void main() {
    outColor = vec4(mix(texture(_FullScreenEffectRT, vUv).rgb, vec3(1.0), _intensity), 1.0);
}
#endif
)";

class FullScreenEffectFeatureTest : public FeatureStage {
protected:
    FullScreenEffectFeatureTest() {
        feature->Create();
        engine::RenderPipeline::Get().features.push_back(feature);
        // The volume holds the same settings object as the fixture, so a test can change it later
        // and the feature sees the change.
        volume->profile = {settings};
    }

    // Asks the feature without drawing, so the answer depends on the settings and the material
    // alone.
    int Enqueued() {
        std::vector<Ref<engine::RenderPass>> passes;
        feature->AddRenderPasses(passes, *camera);
        return int(passes.size());
    }

    Ref<FullScreenEffectFeature> feature = New<FullScreenEffectFeature>();
    Ref<FullScreenEffectVolume> settings = New<FullScreenEffectVolume>();
    Ref<engine::Volume> volume = engine::Node::Create("Volume")->AddComponent<engine::Volume>();
    Ref<engine::Material> material = FromSource(kWhiteOut);
};

TEST_F(FullScreenEffectFeatureTest, EnqueuedOnlyWithAMaterialOfSomeIntensity) {
    EXPECT_EQ(Enqueued(), 0);
    settings->effectMaterial.value = material;
    for (const float intensity : {0.f, -1.f}) {
        material->SetFloat("_intensity", intensity);
        EXPECT_EQ(Enqueued(), 0) << intensity;
    }
    material->SetFloat("_intensity", 0.5f);
    EXPECT_EQ(Enqueued(), 1);
    EXPECT_EQ(feature->Pass()->event, engine::PassEvent::BeforePostProcessing);
    EXPECT_EQ(feature->Pass()->profilerTag, "FullScreenEffect");
}

TEST_F(FullScreenEffectFeatureTest, ThePictureIsDrawnBackThroughTheMaterial) {
    const auto red = FromSource(R"({"name": "Test/Red"}
---
#include "unlit.glsl"
#ifdef FRAGMENT
void main() { outColor = vec4(1.0, 0.0, 0.0, 1.0); }
#endif
)");
    Square(red);
    // No effect material is set yet, so this is the plain picture to compare with.
    EXPECT_EQ(Centre(), engine::Color32(255, 0, 0, 255));
    settings->effectMaterial.value = material;
    material->SetFloat("_intensity", 0.5f);
    // Half way from red to white leaves red at 255 and lifts green and blue to 127.5, about 128.
    // The corner below lies outside the square, where black becomes grey, so the effect covers the
    // background too.
    EXPECT_THAT(Centre(), IsColor({255, 128, 128, 255}, 3));
    EXPECT_THAT(Screen().At(2, 2), IsColor({128, 128, 128, 255}, 3));
    EXPECT_FALSE(feature->Pass()->mainTexHandle);  // Given back after the camera.
}

}  // namespace
}  // namespace diorama

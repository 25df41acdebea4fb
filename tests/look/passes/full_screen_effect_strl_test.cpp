/*
 * Runs the white-out and the flash as routines and watches the floats they write into their
 * materials. Both read their curves over a time of 2 seconds, and the white-out also puts its
 * material into the volume's settings while it runs. The tests cover a full run, a start that
 * cannot proceed, and a component disabled halfway.
 */
#include "look/passes/full_screen_effect_strl.h"

#include "feature_stage.h"

namespace diorama {
namespace {

class FullScreenEffectStrlTest : public FeatureStage {
protected:
    // The curves differ in slope and end values, so a float driven by the wrong curve would show.
    FullScreenEffectStrlTest() {
        volume->profile = {settings};
        effect->whiteMat = New<engine::Material>();
        effect->whiteCurve = engine::Curve::Linear(0, 0, 1, 1);
        effect->effectMat = New<engine::Material>();
        effect->intensityCurve = engine::Curve::Linear(0, 1, 1, 0);
        effect->noiseChangeSpeed = engine::Curve::Linear(0, 2, 1, 2);
        effect->quiverController = engine::Curve::Linear(0, 0, 1, 3);
    }

    float White() const { return effect->whiteMat->GetFloat("_intensity"); }

    Ref<FullScreenEffectVolume> settings = New<FullScreenEffectVolume>();
    Ref<engine::Volume> volume = engine::Node::Create("Volume")->AddComponent<engine::Volume>();
    Ref<FullScreenEffectStrl> effect =
        engine::Node::Create("Effect")->AddComponent<FullScreenEffectStrl>();
};

TEST_F(FullScreenEffectStrlTest, AWhiteOutFollowsItsCurveAndCallsBackOnceAfterTheZero) {
    EXPECT_EQ(FullScreenEffectStrl::Inst(), effect);
    std::vector<float> finished;
    // The callback notes the value at the moment it is called, which proves that the closing zero
    // was written before it. The first step runs inside StartRoutine(), so the material is in the
    // settings at once.
    effect->StartRoutine(effect->ScreenWhite([&] { finished.push_back(White()); }));
    EXPECT_EQ(settings->effectMaterial.value, effect->whiteMat);

    // One value a frame: t / 2 at t = 0, 1/30 ... while the sum of the frame times is below 2
    // (60 of them sum to a hair below, in floats), then 0.
    std::vector<float> written{White()};
    // The bound ends the loop even if the routine never finishes.
    for (int frame = 0; frame < 70 && finished.empty(); ++frame) {
        RunFrames();
        written.push_back(White());
    }
    // 60 or 61 values of the curve and the closing zero, depending on whether the float sum of 60
    // frames falls below 2.
    ASSERT_GE(written.size(), 61u);
    ASSERT_LE(written.size(), 62u);
    EXPECT_EQ(written.front(), 0);
    for (std::size_t at = 1; at + 1 < written.size(); ++at) {
        EXPECT_NEAR(written[at], float(at) / 60, 1e-4f) << at;
        EXPECT_LT(written[at], 1);
    }
    EXPECT_EQ(written.back(), 0);
    EXPECT_EQ(finished, std::vector<float>{0});
    EXPECT_FALSE(settings->effectMaterial.value);
    EXPECT_FALSE(settings->active);
    RunFrames(5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FullScreenEffectStrlTest, WithoutItsMaterialAWhiteOutEndsAtOnceAndNeverCallsBack) {
    effect->whiteMat = nullptr;
    bool called = false;
    // Stepped by hand instead of started; false from the first Step() means that it has ended.
    const Routine white = effect->ScreenWhite([&] { called = true; });
    EXPECT_FALSE(white.Step());
    EXPECT_FALSE(called);
    EXPECT_TRUE(settings->active);  // Left marked active, as it was.

    effect->whiteMat = New<engine::Material>();
    // With its material back but no time to run, it ends in the same way.
    effect->onceTime = 0;
    EXPECT_FALSE(effect->ScreenWhite([&] { called = true; }).Step());
    EXPECT_FALSE(called);
}

TEST_F(FullScreenEffectStrlTest, AFlashDrivesThreeFloatsAndDisablingStopsIt) {
    const auto& flash = effect->effectMat;
    effect->StartRoutine(effect->ScreenFlash());
    RunSeconds(1);
    // One second is half of the run: 1 - 0.5 = 0.5 here and 3 * 0.5 = 1.5 below. The tolerances
    // allow for about one frame, 1/60 of the curve.
    EXPECT_NEAR(flash->GetFloat("_intensity"), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(flash->GetFloat("_QuiverSpeed"), 2);
    EXPECT_NEAR(flash->GetFloat("_RandomQuiverController"), 1.5f, 0.05f);

    bool called = false;
    effect->StartRoutine(effect->ScreenWhite([&] { called = true; }));
    RunFrames(3);
    effect->SetEnabled(false);
    EXPECT_EQ(White(), 0);
    EXPECT_EQ(flash->GetFloat("_intensity"), 0);
    effect->SetEnabled(true);
    // Longer than a whole white-out, so one that had survived the disabling would have called back
    // by now.
    RunSeconds(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(White(), 0);
}

}  // namespace
}  // namespace diorama

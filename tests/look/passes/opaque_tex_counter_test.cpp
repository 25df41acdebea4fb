/*
 * Follows the opaque texture copy from visible objects to the quality setting. Each
 * OpaqueTexCounter adds its object to a counter in RendererGlobalControllerFeature while it is
 * seen, and that counter decides whether the pipeline makes the copy. Changes of visibility take
 * some frames to arrive, so the number of frames run before a check matters.
 */
#include "look/passes/opaque_tex_counter.h"

#include "engine/render/quality_settings.h"
#include "feature_stage.h"
#include "look/passes/renderer_global_controller_feature.h"

namespace diorama {
namespace {

class OpaqueTexCounterTest : public FeatureStage {
protected:
    Ref<engine::MeshRenderer> Counted(Vector3 at) {
        const auto square = Square(New<engine::Material>(), at);
        square->GetNode()->AddComponent<OpaqueTexCounter>();
        return square;
    }

    static int Counter() {
        return RendererGlobalControllerFeature::Get().requireOpaqueTextureObjCounter;
    }
    static bool Copied() { return engine::QualitySettings::Get().Pipeline().requireOpaqueTexture; }

    // The camera sees x from -4 to 4, so this is well out of view.
    static constexpr Vector3 kAway{40, 0, 0};
};

TEST_F(OpaqueTexCounterTest, TheCopyIsOnWhileACountedObjectIsVisible) {
    // Both squares fit in view, covering x from -3 to -1 and from 1 to 3.
    const auto first = Counted({-2, 0, 0}), second = Counted({2, 0, 0});
    RunFrames(3);
    EXPECT_EQ(Counter(), 2);
    EXPECT_TRUE(Copied());

    first->GetNode()->SetPosition(kAway);
    RunFrames(3);
    EXPECT_EQ(Counter(), 1);
    EXPECT_TRUE(Copied());

    second->GetNode()->SetPosition(kAway);
    RunFrames(2);  // Seen as hidden at the first camera after, applied at the next.
    EXPECT_EQ(Counter(), 0);
    RunFrames();
    EXPECT_FALSE(Copied());
}

TEST_F(OpaqueTexCounterTest, DisablingAndEnablingTheLastOneSwitchesTheCopyOffAndOnAgain) {
    const auto square = Counted({});
    RunFrames(3);
    ASSERT_TRUE(Copied());
    const auto counter = square->GetNode()->GetComponent<OpaqueTexCounter>();
    // Disabling takes effect with no frame in between, for the counter and the copy alike.
    // Enabling also counts at once, but the copy is given two frames to return.
    counter->SetEnabled(false);
    EXPECT_EQ(Counter(), 0);
    EXPECT_FALSE(Copied());

    counter->SetEnabled(true);
    EXPECT_EQ(Counter(), 1);
    RunFrames(2);
    EXPECT_TRUE(Copied());
}

}  // namespace
}  // namespace diorama

/*
 * Checks SetLineLight from outside, through rendered pixels and through what it publishes in
 * ShaderGlobals. The strips compete for a small set of shared slots, so the tests read both a
 * strip's own LightIndex() and the global count, which is brought up to date as frames run.
 */
#include "look/line_light.h"

#include "engine/render/property_block.h"
#include "look_test.h"

namespace diorama {
namespace {

using namespace engine;

class LineLightTest : public test::LookTest {
protected:
    /// Red, along x, just above the floor.
    static Ref<SetLineLight> AddStrip() {
        return test::Make(R"({"position": [-3, 0.3, 3],
            "components": {"SetLineLight": {"rootObj": "@.", "topObj": "@End",
                                            "rootColor": "#FF0000", "topColor": "#FF0000"}},
            "children": [{"name": "End", "position": [6, 0, 0]}]})")
            ->GetComponent<SetLineLight>();
    }

    float CountAfterAFrame() {
        RunFrames();
        return ShaderGlobals::Get().GetFloat("_LineLightCount");
    }
};

TEST_F(LineLightTest, TintsWhatIsNearForAsLongAsItIsEnabled) {
    MakeStage();
    const Image unlit = DrawFrame();
    const auto strip = AddStrip();
    const Image lit = DrawFrame();
    // At 8 pixels a unit, row 56 is (56 - 32) / 8 = 3 units from the centre, right under the strip
    // at z = 3. Row 8 is z = -3, 6 units away and out of its reach.
    EXPECT_GT(lit.At(32, 56).r, unlit.At(32, 56).r + 20);
    EXPECT_EQ(lit.At(32, 56).g, unlit.At(32, 56).g);
    EXPECT_EQ(lit.At(32, 8), unlit.At(32, 8));

    strip->SetEnabled(false);
    EXPECT_EQ(DrawFrame(), unlit);
    EXPECT_FALSE(ShaderGlobals::Get().IsKeywordEnabled("_CUSTOM_STYLIZED_LIGHT"));
}

TEST_F(LineLightTest, StripsTakeFreeSlotsAndCloseGaps) {
    const std::array strips{AddStrip(), AddStrip(), AddStrip(), AddStrip(), AddStrip()};
    // Four strips fill the slots, so the fifth gets -1, and disabling it must not lower the count.
    EXPECT_EQ(strips[4]->LightIndex(), -1);
    strips[4]->SetEnabled(false);
    EXPECT_EQ(CountAfterAFrame(), 4);

    strips[1]->SetEnabled(false);
    strips[4]->SetEnabled(true);
    EXPECT_EQ(strips[4]->LightIndex(), 1);

    // Slot 2 is now a gap before strips[3] in slot 3. The next frame still publishes 2, the slots
    // before the gap, and moves strips[3] down; the frame after it publishes 3.
    strips[2]->GetNode()->DestroyNow();
    EXPECT_EQ(CountAfterAFrame(), 2);
    EXPECT_EQ(strips[3]->LightIndex(), 2);
    EXPECT_EQ(CountAfterAFrame(), 3);
}

}  // namespace
}  // namespace diorama
